#pragma once

#include "framework/io/FolderItem.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace fw {

// Writes a text file line by line, atomically: the lines go to a new file
// beside the old one, which Close puts in its place. Only what the program's
// effective user owns is replaced, root included: a plain file whose owner
// may read and write it, reached through trusted links only (see
// TrustedPath.h). The new file keeps the old one's mode, and its group where
// the effective user may set it. A write that fails, or a stream dropped
// without Close, leaves the old file as it was; what a write that never ended
// left beside it is removed by the next one.
class TextOutputStream
{
public:
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream &) = delete;
    TextOutputStream &operator=(const TextOutputStream &) = delete;

    // Starts a new file that replaces the item's file on Close. A file that
    // may not be replaced (read-only or unreadable to its owner, another
    // user's, reached through a link that is not trusted, or not a plain
    // file) is left alone with FileAccessDenied.
    // Raises IOException, and sets the item's LastErrorCode, on failure.
    static std::unique_ptr<TextOutputStream> Create(FolderItem &file);

    void WriteLine(const QString &line);
    // Raises IOException, and sets the item's LastErrorCode, on failure.
    void Close();

private:
    TextOutputStream(FolderItem &file, int folder, const QByteArray &name, int out,
                     const QByteArray &temporary);
    void Discard();

    FolderItem &m_file;
    // The folder that holds the file, kept open so that the new file goes
    // where the checks were made whatever happens to the path meanwhile.
    int m_folder = -1;
    QByteArray m_name;
    int m_out = -1;
    QByteArray m_temporary;
    QByteArray m_text;
};

} // namespace fw
