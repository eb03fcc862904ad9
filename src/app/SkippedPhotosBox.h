#pragma once

#include <QDialog>
#include <QStringList>

// The files of the photo folder that were passed over, each with its name and why, for the
// parent who wonders where a photo went. Shown beside the chooser; closes with its button.
class SkippedPhotosBox : public QDialog
{
    Q_OBJECT

public:
    SkippedPhotosBox(const QString &folderLabel, const QStringList &lines, QWidget *parent = nullptr);
};
