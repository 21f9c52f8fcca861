#pragma once

#include <QString>

namespace fw {

// File error codes of the program's file layer.
enum FileError {
    FileNoError = 0,
    FileDestDoesNotExist = 100,
    FileNotFound = 101,
    FileAccessDenied = 102,
    FileNotEnoughMemory = 103,
    FileInUse = 104,
    FileInvalidName = 105,
};

// Maps an errno value to a file error code: the six codes above where they
// fit, any other error as the negated errno.
int FileErrorFromErrno(int err);
// The file error code of the system call that has just failed.
int LastFileError();

// A file or folder named by its absolute path. Creating an item looks the path
// up: LastErrorCode is 0 when it exists, FileNotFound when it does not,
// FileDestDoesNotExist when its parent folder does not exist either. File
// operations update the code.
class FolderItem
{
public:
    FolderItem() = default;
    explicit FolderItem(const QString &path);

    bool isNull() const { return m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString name() const;
    QString displayName() const { return name(); }
    bool exists() const;
    bool isFolder() const;

    FolderItem parent() const;
    FolderItem child(const QString &name) const;

    // Creates this item as a folder, with any missing parent folders, through
    // trusted links only (see TrustedPath.h); the result is LastErrorCode == 0.
    bool createAsFolder();

    int lastErrorCode() const { return m_lastErrorCode; }
    void setLastErrorCode(int code) { m_lastErrorCode = code; }

private:
    QString m_path;
    int m_lastErrorCode = 0;
};

// Sets the item's LastErrorCode to code and raises IOException, whose message
// is what, a blank and the item's path.
[[noreturn]] void FailWithFileError(FolderItem &file, int code, const char *what);

} // namespace fw
