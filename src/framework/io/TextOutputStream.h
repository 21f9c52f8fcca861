#pragma once

#include "framework/io/FolderItem.h"

#include <QString>

#include <memory>

class QSaveFile;

namespace fw {

// Writes a text file line by line, atomically: the lines go to a new file
// beside the old one, which Close puts in its place. A file reached through
// a symbolic link is replaced where the link leads, and the new file keeps
// the old one's mode. A write that fails, or a stream dropped without Close,
// leaves the old file as it was.
class TextOutputStream
{
public:
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream &) = delete;
    TextOutputStream &operator=(const TextOutputStream &) = delete;

    // Starts a new file that replaces the item's file on Close. A file that
    // may not be written (read-only, or not a plain file) is not replaced.
    // Raises IOException, and sets the item's LastErrorCode, on failure.
    static std::unique_ptr<TextOutputStream> Create(FolderItem &file);

    void WriteLine(const QString &line);
    // Raises IOException, and sets the item's LastErrorCode, on failure.
    void Close();

private:
    TextOutputStream(FolderItem &file, std::unique_ptr<QSaveFile> out);

    FolderItem &m_file;
    std::unique_ptr<QSaveFile> m_out;
};

} // namespace fw
