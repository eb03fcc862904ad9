#pragma once

#include "learning/ProgressBook.h"

#include <QString>

// The progress file: read once, replaced whole after every answer.
class ProgressFile
{
public:
    explicit ProgressFile(QString path) : m_path(std::move(path)) {}

    // The kept progress; an empty book when there is no file. A damaged or oversized file is set
    // aside as <path>.kapot and play goes on with an empty book.
    ProgressBook load() const;
    // Written beside the file and renamed over it: a failed write leaves the old one.
    bool save(const ProgressBook &book) const;
    // The file as it is, or the header alone when there is none or it cannot be read.
    QByteArray text() const;

    const QString &path() const { return m_path; }

private:
    QString m_path;
};
