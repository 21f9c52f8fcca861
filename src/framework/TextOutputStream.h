#pragma once

#include "framework/FolderItem.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace fw {

// Writes a text file line by line, atomically: the lines go to a temporary
// file in the same folder, which Close flushes to disk and renames over the
// old file. A write that fails, or a stream dropped without Close, leaves
// the old file as it was.
class TextOutputStream
{
public:
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream &) = delete;
    TextOutputStream &operator=(const TextOutputStream &) = delete;

    // Starts a new file that replaces the item's file on Close. Raises
    // IOException, and sets the item's LastErrorCode, on failure.
    static std::unique_ptr<TextOutputStream> Create(FolderItem &file);

    void WriteLine(const QString &line);
    // Raises IOException, and sets the item's LastErrorCode, on failure.
    void Close();

private:
    TextOutputStream(FolderItem &file, int fd, QByteArray tempPath);
    void fail(int err, const char *what);

    FolderItem &m_file;
    int m_fd;
    QByteArray m_tempPath;
    QByteArray m_content;
};

} // namespace fw
