/*
 * Wraps a file system path and reports what happened to it as one of the File error codes.
 * Construction turns the path into a cleaned absolute one and looks it up at once, so
 * m_lastErrorCode tells whether it was found. The queries re-read the file system on every call
 * rather than caching. parent and child build new items, each doing its own lookup. createAsFolder
 * creates any missing ancestors through parent, then records the result of its own mkdir.
 */
#include "framework/FolderItem.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace fw {

// Any errno not listed comes back negated, e.g. ELOOP gives -ELOOP. EEXIST maps to
// FileInvalidName, so making a folder that already exists reports that code.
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

namespace {

int lookUp(const QString &path)
{
    struct stat info;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) == 0)
        return FileNoError;
    const int err = errno;
    // A missing path is FileDestDoesNotExist when its parent is missing too or is not a folder,
    // and FileNotFound otherwise.
    if (err == ENOENT) {
        const QByteArray parent = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::stat(parent.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return FileDestDoesNotExist;
    }
    return FileErrorFromErrno(err);
}

} // namespace

// An empty path gives a null item with no lookup. Otherwise a relative path is resolved against
// the working directory and cleaned, e.g. "a/../b" becomes "<cwd>/b".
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
    if (m_path.isEmpty() || m_path == QLatin1String("/"))
        return FolderItem();
    return FolderItem(QFileInfo(m_path).absolutePath());
}

FolderItem FolderItem::child(const QString &name) const
{
    // A name containing '/' is refused, so a child always lies directly inside this folder.
    if (m_path.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return FolderItem();
    return FolderItem(m_path + QLatin1Char('/') + name);
}

bool FolderItem::createAsFolder()
{
    // Missing parent folders are made first (a fresh account may have no ~/.config).
    const FolderItem up = parent();
    // Errors from making the ancestors are not kept; the mkdir below then fails and records its
    // own error.
    if (!up.isNull() && !up.exists()) {
        FolderItem made = up;
        made.createAsFolder();
    }
    const QByteArray native = QFile::encodeName(m_path);
    if (::mkdir(native.constData(), 0777) == 0)
        m_lastErrorCode = FileNoError;
    else
        m_lastErrorCode = FileErrorFromErrno(errno);
    return m_lastErrorCode == FileNoError;
}

} // namespace fw
