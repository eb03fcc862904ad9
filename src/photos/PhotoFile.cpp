#include "photos/PhotoFile.h"

#include "photos/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PhotoFile::Problem problemOf(int error)
{
    return error == EACCES || error == EPERM ? PhotoFile::Problem::NoAccess : PhotoFile::Problem::Missing;
}

} // namespace

PhotoFile::PhotoFile(const QString &path)
{
    const QByteArray native = FileNames::toBytes(path);
    // What the name leads to is looked at first: opening a FIFO for reading would wait for a
    // writer, and opening a device may do something.
    struct stat target {};
    if (native.isEmpty() || ::stat(native.constData(), &target) != 0) {
        m_problem = problemOf(errno);
        return;
    }
    if (!S_ISREG(target.st_mode)) {
        m_problem = Problem::NotAFile;
        return;
    }
    // Non-blocking, and looked at again once open: the name may lead elsewhere by now.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_problem = problemOf(errno);
        return;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        m_problem = Problem::NotAFile;
        return;
    }
    m_size = qint64(opened.st_size);
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_problem = Problem::NoAccess;
        return;
    }
    if (m_size == 0)
        m_problem = Problem::Empty;
    else if (m_size > sizeLimit)
        m_problem = Problem::TooLarge;
    else
        m_problem = Problem::None;
}
