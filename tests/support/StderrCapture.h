#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

// Collects what is written to standard error while it lives (Qt Test reports on standard output).
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        m_file = std::tmpfile();
        if (m_saved >= 0 && m_file)
            ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        restore();
        if (m_file)
            std::fclose(m_file);
    }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Stops capturing and gives the lines written.
    QStringList lines() { return text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Stops capturing and gives everything written, line ends included.
    QString text()
    {
        restore();
        QByteArray written;
        if (m_file) {
            std::rewind(m_file);
            char piece[512];
            size_t got = 0;
            while ((got = std::fread(piece, 1, sizeof piece, m_file)) > 0)
                written.append(piece, qsizetype(got));
        }
        return QString::fromLocal8Bit(written);
    }

private:
    void restore()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
    }

    int m_saved = -1;
    std::FILE *m_file = nullptr;
};
