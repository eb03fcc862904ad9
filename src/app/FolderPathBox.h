#pragma once

#include <QDialog>

// Where the photo folder is, for when no file manager could show it: its full path, to read or
// to copy (and paste into whatever the parent uses to copy photos).
class FolderPathBox : public QDialog
{
    Q_OBJECT

public:
    explicit FolderPathBox(const QString &path, QWidget *parent = nullptr);
};
