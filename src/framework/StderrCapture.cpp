#include "framework/StderrCapture.h"

#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

std::mutex captureMutex;
// The capture that holds the stream now, if any.
StderrCapture *current = nullptr;

long FileSize(int fd)
{
    struct stat status
    {
    };
    return ::fstat(fd, &status) == 0 ? long(status.st_size) : 0;
}

// What the file holds from the offset on. The stream shares the file's
// offset, so it is read without moving it.
std::string ReadFrom(int fd, long offset)
{
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
        text.append(buffer, std::size_t(n));
        offset += n;
    }
    return text;
}

void WriteAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

} // namespace

StderrCapture::StderrCapture()
{
    const std::lock_guard lock(captureMutex);
    if (current && current->m_file >= 0) {
        m_outer = current;
        m_start = FileSize(m_outer->m_file);
        return;
    }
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
        return;
    }
    current = this;
}

StderrCapture::~StderrCapture()
{
    restore();
    if (m_file >= 0)
        ::close(m_file);
}

std::string StderrCapture::finish(Written written)
{
    if (m_outer)
        return ReadFrom(m_outer->m_file, m_start);
    if (m_file < 0)
        return {};
    const bool passedOn = written == Written::PassedOn && m_saved >= 0;
    std::string text = ReadFrom(m_file, 0);
    if (passedOn)
        WriteAll(m_saved, text);
    restore();
    // What came between the reading and the giving back.
    const std::string rest = ReadFrom(m_file, long(text.size()));
    if (passedOn)
        WriteAll(STDERR_FILENO, rest);
    ::close(m_file);
    m_file = -1;
    return text + rest;
}

int StderrCapture::original() const
{
    if (m_outer)
        return m_outer->original();
    return m_saved >= 0 ? m_saved : STDERR_FILENO;
}

void StderrCapture::restore()
{
    const std::lock_guard lock(captureMutex);
    if (current == this)
        current = nullptr;
    if (m_saved < 0)
        return;
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
}

} // namespace fw
