#pragma once

#include "framework/io/FolderItem.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

namespace fw {

// Reads a UTF-8 text line by line. Lines end with LF, CRLF or a lone CR; a
// line read past the end is the empty text.
class TextInputStream
{
public:
    explicit TextInputStream(const QByteArray &content);

    // Opens a file for reading, through trusted links only, as a write goes
    // (see TrustedPath.h): a link that a write would not follow is refused
    // with FileAccessDenied. Only a plain file of at most maxSize bytes is
    // read: a FIFO, a device or a folder is not opened at all. Raises
    // IOException, and sets the item's LastErrorCode, when the file cannot be
    // read.
    static std::unique_ptr<TextInputStream> Open(FolderItem &file, qint64 maxSize = NoSizeLimit);
    static constexpr qint64 NoSizeLimit = std::numeric_limits<qint64>::max();

    QString ReadLine();
    bool EndOfFile() const { return m_next >= m_lines.size(); }
    void Close() { }

    static QStringList SplitLines(const QString &text);

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

} // namespace fw
