/*
 * Reads a whole file into memory at once, decodes it as UTF-8 and splits it into lines that
 * ReadLine hands out in order. Open records the outcome in the item's last error code and throws
 * IOException when the file cannot be opened or read.
 */
#include "framework/TextInputStream.h"

#include "framework/Exceptions.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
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
        // LF, CR and CRLF each end a line, and a CRLF pair counts once, so "a\r\nb" gives two
        // lines and "a\n\nb" gives three with an empty middle one.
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
    // A final line end adds no empty line, so "a\n" gives one line.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

std::unique_ptr<TextInputStream> TextInputStream::Open(FolderItem &file)
{
    const QByteArray native = QFile::encodeName(file.path());
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.setLastErrorCode(FileErrorFromErrno(errno));
        throw IOException(file.lastErrorCode(), "cannot open " + file.path().toStdString());
    }
    QByteArray content;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            file.setLastErrorCode(FileErrorFromErrno(err));
            throw IOException(file.lastErrorCode(), "cannot read " + file.path().toStdString());
        }
        content.append(buffer, n);
    }
    ::close(fd);
    file.setLastErrorCode(FileNoError);
    return std::make_unique<TextInputStream>(content);
}

QString TextInputStream::ReadLine()
{
    // Past the last line an empty string comes back, not an error.
    if (EndOfFile())
        return QString();
    return m_lines.at(m_next++);
}

} // namespace fw
