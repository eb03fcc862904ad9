#pragma once

#include "ui/OverlayPanel.h"

#include <QStringList>

// The files of the photo folder that were passed over, each with its name and why, for the
// parent who wonders where a photo went. Shown over the chooser; closes with its button.
class SkippedPhotosBox : public OverlayPanel
{
    Q_OBJECT

public:
    SkippedPhotosBox(const QString &folderLabel, const QStringList &lines, QWidget *parent = nullptr);

protected:
    void cancelled() override { close(); }
};
