#pragma once

#include <QFile>
#include <QString>

// A photo file opened for reading without ever waiting on it. The name is followed to what it
// leads to, and anything but an ordinary file there (a FIFO, a socket, a device) is refused
// before it is opened; so are empty files and files larger than any photo.
class PhotoFile
{
public:
    enum class Problem { None, Missing, NoAccess, NotAFile, Empty, TooLarge };

    // Larger than this, a file is no photo the game could show.
    static constexpr qint64 sizeLimit = 200LL * 1024 * 1024;

    // `path` as FileNames holds it.
    explicit PhotoFile(const QString &path);

    Problem problem() const { return m_problem; }
    qint64 size() const { return m_size; }
    // Open for reading at the start when problem() is None.
    QFile &device() { return m_file; }

private:
    QFile m_file;
    Problem m_problem = Problem::Missing;
    qint64 m_size = 0;
};
