#include "framework/io/TextInputStream.h"

#include <QFile>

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

std::unique_ptr<TextInputStream> TextInputStream::Open(FolderItem &file, qint64 maxSize)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const QByteArray native = QFile::encodeName(file.path());
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailWithFileError(file, LastFileError(), "cannot open");
    const struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};
    struct stat info;
    if (::fstat(fd, &info) != 0)
        FailWithFileError(file, LastFileError(), "cannot read");
    if (!S_ISREG(info.st_mode))
        FailWithFileError(file, FileErrorFromErrno(S_ISDIR(info.st_mode) ? EISDIR : EINVAL),
                          "not a plain file:");
    if (info.st_size > maxSize)
        FailWithFileError(file, FileErrorFromErrno(EFBIG), "too large:");

    // The file may still grow while it is read: no more than maxSize is taken.
    QByteArray content;
    content.reserve(qsizetype(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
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
