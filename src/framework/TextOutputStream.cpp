/*
 * Builds the new file's text in memory and writes it only on Close, into a temporary file created
 * beside the target. Close flushes it, closes it and renames it over the target, then syncs the
 * folder. Each failure removes the temporary file, records the error on the item and throws
 * IOException, so the target stays as it was.
 */
#include "framework/TextOutputStream.h"

#include "framework/Exceptions.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

TextOutputStream::TextOutputStream(FolderItem &file, int fd, QByteArray tempPath)
    : m_file(file)
    , m_fd(fd)
    , m_tempPath(std::move(tempPath))
{ }

TextOutputStream::~TextOutputStream()
{
    // A stream still open here never finished Close, so its temporary file is dropped and the
    // target is left untouched.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempPath.constData());
    }
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(FolderItem &file)
{
    const QFileInfo info(file.path());
    // The temporary file is hidden in the same folder, for example ".notes.txt.XXXXXX" for
    // notes.txt, so the rename replaces the target within one file system; mkstemp fills in the
    // Xs.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName()
                                        + QLatin1String(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        file.setLastErrorCode(FileErrorFromErrno(errno));
        throw IOException(file.lastErrorCode(), "cannot create " + file.path().toStdString());
    }
    // mkstemp makes the file private; give it the mode a new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(file, fd, temp));
}

void TextOutputStream::WriteLine(const QString &line)
{
    m_content += line.toUtf8();
    m_content += '\n';
}

void TextOutputStream::fail(int err, const char *what)
{
    ::close(m_fd);
    // Marking the descriptor closed keeps the destructor from closing and unlinking a second time.
    m_fd = -1;
    ::unlink(m_tempPath.constData());
    m_file.setLastErrorCode(FileErrorFromErrno(err));
    throw IOException(m_file.lastErrorCode(),
                      std::string(what) + ' ' + m_file.path().toStdString());
}

void TextOutputStream::Close()
{
    if (m_fd < 0)
        return;
    const char *data = m_content.constData();
    qsizetype left = m_content.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // fail always throws, so the loop never goes on after a failed write.
            fail(errno, "cannot write");
        }
        data += n;
        left -= n;
    }
    if (::fsync(m_fd) != 0)
        fail(errno, "cannot flush");
    if (::close(m_fd) != 0) {
        m_fd = -1;
        const int err = errno;
        ::unlink(m_tempPath.constData());
        m_file.setLastErrorCode(FileErrorFromErrno(err));
        throw IOException(m_file.lastErrorCode(), "cannot close " + m_file.path().toStdString());
    }
    // From here the destructor no longer removes the temporary file, so each failure below removes
    // it itself.
    m_fd = -1;
    const QByteArray target = QFile::encodeName(m_file.path());
    if (::rename(m_tempPath.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(m_tempPath.constData());
        m_file.setLastErrorCode(FileErrorFromErrno(err));
        throw IOException(m_file.lastErrorCode(), "cannot replace " + m_file.path().toStdString());
    }
    // Make the rename itself durable.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_file.path()).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    m_file.setLastErrorCode(FileNoError);
}

} // namespace fw
