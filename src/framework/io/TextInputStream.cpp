#include "framework/io/TextInputStream.h"

#include "framework/io/FileDescriptor.h"
#include "framework/io/TrustedPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

TextInputStream::TextInputStream(const QByteArray &content)
    : m_lines(SplitLines(QString::fromUtf8(content)))
{ }

QStringList TextInputStream::SplitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines.append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size()
                && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

namespace {

// A write may put a new file in the place of the one looked at between the
// look and the open: a few more looks, then the failure stands.
constexpr int MaxAttempts = 100;

// Opens the plain file at the end of the item's path, reached through
// trusted links only (see TrustedPath.h), as the file that was looked at.
FileDescriptor OpenPlainFile(FolderItem &file, struct stat &info)
{
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const PathEnd end = FollowTrustedPath(file, LastLink::Follow);
        if (!end.exists())
            FailWithFileError(file, FileNotFound, "cannot open");
        // Anything else is never opened: a FIFO would wait for a writer, and
        // a device gives whatever it gives.
        if (!S_ISREG(end.info.st_mode))
            FailWithFileError(file, FileErrorFromErrno(S_ISDIR(end.info.st_mode) ? EISDIR : EINVAL),
                              "not a plain file:");
        FileDescriptor fd(::openat(end.folder.get(), end.name.constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.isOpen() && errno != ENOENT && errno != ELOOP)
            FailWithFileError(file, LastFileError(), "cannot open");
        if (fd.isOpen() && ::fstat(fd.get(), &info) != 0)
            FailWithFileError(file, LastFileError(), "cannot read");
        if (fd.isOpen() && SameFile(info, end.info)) {
            // Where the system lets users hard-link files of others, anyone
            // may give a private file of another user's a second name in a
            // folder of their own, to have its content read and written out
            // there.
            if (info.st_nlink > 1)
                FailWithFileError(file, FileAccessDenied, "more than one name:");
            return fd;
        }
        // Gone, or another entry in its place since it was looked at: look again.
    }
    FailWithFileError(file, FileInUse, "changes all the time:");
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(FolderItem &file, qint64 maxSize)
{
    struct stat info;
    const FileDescriptor fd = OpenPlainFile(file, info);
    if (info.st_size > maxSize)
        FailWithFileError(file, FileErrorFromErrno(EFBIG), "too large:");

    // The file may still grow while it is read: no more than maxSize is taken.
    QByteArray content;
    content.reserve(qsizetype(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailWithFileError(file, LastFileError(), "cannot read");
        }
        if (n > maxSize - content.size())
            FailWithFileError(file, FileErrorFromErrno(EFBIG), "too large:");
        content.append(buffer, n);
    }
    file.setLastErrorCode(FileNoError);
    return std::make_unique<TextInputStream>(content);
}

QString TextInputStream::ReadLine()
{
    if (EndOfFile())
        return QString();
    return m_lines.at(m_next++);
}

} // namespace fw
