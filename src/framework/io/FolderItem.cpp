/*
 * Maps errno values to the program's file error codes and gives FolderItem its path handling. The
 * constructor cleans the path, makes it absolute and records a lookup code. Parent and child build
 * new items from that path, and createAsFolder makes the folder inside its parent, opened through
 * OpenTrustedFolder. FailWithFileError puts the code on the item before raising IOException, so a
 * caller that catches the exception still finds the reason there.
 */
#include "framework/io/FolderItem.h"

#include "framework/core/Exceptions.h"
#include "framework/io/FileDescriptor.h"
#include "framework/io/TrustedPath.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

int FileErrorFromErrno(int err)
{
    switch (err) {
    case 0:
        return FileNoError;
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return FileDestDoesNotExist;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileAccessDenied;
    case ENOMEM:
        return FileNotEnoughMemory;
    case EBUSY:
    case ETXTBSY:
        return FileInUse;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case EEXIST:
        return FileInvalidName;
    default:
        return -err;
    }
}

// A zero errno still counts as a failure: it is read as EIO, which maps to -EIO, so the result is
// never FileNoError.
int LastFileError()
{
    return FileErrorFromErrno(errno != 0 ? errno : EIO);
}

namespace {

int lookUp(const QString &path)
{
    struct stat info;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) == 0)
        return FileNoError;
    const int err = errno;
    // Only a missing entry checks its parent: a parent that cannot be looked up or is not a folder
    // gives FileDestDoesNotExist instead of FileNotFound.
    if (err == ENOENT) {
        const QByteArray parent = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::stat(parent.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return FileDestDoesNotExist;
    }
    return FileErrorFromErrno(err);
}

} // namespace

FolderItem::FolderItem(const QString &path)
    : m_path(path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
{
    if (!m_path.isEmpty())
        m_lastErrorCode = lookUp(m_path);
}

QString FolderItem::name() const
{
    return QFileInfo(m_path).fileName();
}

bool FolderItem::exists() const
{
    return !m_path.isEmpty() && QFileInfo::exists(m_path);
}

bool FolderItem::isFolder() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isDir();
}

FolderItem FolderItem::parent() const
{
    // The root and a null item have no parent; any other path gives its folder part, so /a/b gives
    // /a.
    if (m_path.isEmpty() || m_path == QLatin1String("/"))
        return FolderItem();
    return FolderItem(QFileInfo(m_path).absolutePath());
}

FolderItem FolderItem::child(const QString &name) const
{
    // A name that is empty or holds a slash gives a null item, so a child always lies one level
    // down.
    if (m_path.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return FolderItem();
    return FolderItem(m_path + QLatin1Char('/') + name);
}

bool FolderItem::createAsFolder()
{
    // Missing folders on the way are made too (a fresh account may have no
    // ~/.config), through trusted links only.
    FolderItem up = parent();
    if (up.isNull()) {
        m_lastErrorCode = FileInvalidName;
        return false;
    }
    try {
        const FileDescriptor folder = OpenTrustedFolder(up);
        // The folder is made relative to the opened descriptor, so the parent's path is not looked
        // up again.
        if (::mkdirat(folder.get(), QFile::encodeName(name()).constData(), 0777) == 0)
            m_lastErrorCode = FileNoError;
        else
            m_lastErrorCode = FileErrorFromErrno(errno);
    } catch (const IOException &e) {
        m_lastErrorCode = e.code();
    }
    return m_lastErrorCode == FileNoError;
}

void FailWithFileError(FolderItem &file, int code, const char *what)
{
    file.setLastErrorCode(code);
    throw IOException(code, what + (' ' + file.path().toStdString()));
}

} // namespace fw
