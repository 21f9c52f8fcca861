#include "framework/StderrCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fw {

StderrCapture::StderrCapture()
{
    // A file in memory, unlike a pipe, never fills up and stops a writer.
    m_file = ::memfd_create("stderr", MFD_CLOEXEC);
    if (m_file < 0)
        return;
    m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_saved < 0 || ::dup2(m_file, STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            ::close(m_saved);
        m_saved = -1;
        ::close(m_file);
        m_file = -1;
    }
}

StderrCapture::~StderrCapture()
{
    restore();
    if (m_file >= 0)
        ::close(m_file);
}

std::string StderrCapture::finish()
{
    restore();
    std::string text;
    if (m_file < 0 || ::lseek(m_file, 0, SEEK_SET) != 0)
        return text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(m_file, buffer, sizeof buffer)) > 0)
        text.append(buffer, std::size_t(n));
    ::close(m_file);
    m_file = -1;
    return text;
}

int StderrCapture::original() const
{
    return m_saved >= 0 ? m_saved : STDERR_FILENO;
}

void StderrCapture::restore()
{
    if (m_saved < 0)
        return;
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
}

} // namespace fw
