#pragma once

#include "ui/OverlayPanel.h"

#include <QByteArray>

class QLabel;
class QLineEdit;
class QPushButton;

// Where to save the progress: a path to change (the parent's documents folder at first),
// "Opslaan" writes the file whole or not at all, "Annuleren" closes. A failed save says so and
// stays open.
class SaveCsvBox final : public OverlayPanel
{
    Q_OBJECT

public:
    SaveCsvBox(QWidget *over, QByteArray bytes, const QString &suggested);

    QLineEdit *pathField() const { return m_path; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *problemLabel() const { return m_problem; }

    static QString defaultPath();
    // Replaces the file at `path` with `bytes` at once; false when it could not.
    static bool write(const QString &path, const QByteArray &bytes);

signals:
    void saved(const QString &path);

protected:
    void cancelled() override { close(); }
    void confirmed() override;

private:
    QByteArray m_bytes;
    QLineEdit *m_path = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_problem = nullptr;
};
