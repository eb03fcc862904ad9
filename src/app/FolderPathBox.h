#pragma once

#include "ui/OverlayPanel.h"

// Where the photo folder is, for when no file manager could show it: its full path, to read or
// to copy (and paste into whatever the parent uses to copy photos). Closes with its button.
class FolderPathBox : public OverlayPanel
{
    Q_OBJECT

public:
    explicit FolderPathBox(const QString &path, QWidget *parent = nullptr);

protected:
    void cancelled() override { close(); }
};
