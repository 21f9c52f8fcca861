#include "framework/io/FolderItem.h"

#include "framework/core/Exceptions.h"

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
    if (m_path.isEmpty() || m_path == QLatin1String("/"))
        return FolderItem();
    return FolderItem(QFileInfo(m_path).absolutePath());
}

FolderItem FolderItem::child(const QString &name) const
{
    if (m_path.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return FolderItem();
    return FolderItem(m_path + QLatin1Char('/') + name);
}

bool FolderItem::createAsFolder()
{
    // Missing parent folders are made first (a fresh account may have no ~/.config).
    const FolderItem up = parent();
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

void FailWithFileError(FolderItem &file, int code, const char *what)
{
    file.setLastErrorCode(code);
    throw IOException(code, what + (' ' + file.path().toStdString()));
}

bool KeepBackup(FolderItem &file, const QString &backupPath)
{
    const QByteArray path = QFile::encodeName(file.path());
    const QByteArray backup = QFile::encodeName(backupPath);
    struct stat info;
    const bool plain = ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
    ::unlink(backup.constData());
    if (!plain) {
        if (::rename(path.constData(), backup.constData()) == 0)
            return true;
    } else {
        // A second name costs nothing, whatever the file's size.
        if (::linkat(AT_FDCWD, path.constData(), AT_FDCWD, backup.constData(), AT_SYMLINK_FOLLOW)
                == 0
            || QFile::copy(file.path(), backupPath))
            return true;
    }
    file.setLastErrorCode(LastFileError());
    return false;
}

} // namespace fw
