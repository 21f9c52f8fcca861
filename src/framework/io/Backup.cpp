#include "framework/io/Backup.h"

#include "framework/core/Exceptions.h"
#include "framework/io/FileDescriptor.h"
#include "framework/io/Temporaries.h"
#include "framework/io/TrustedPath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// Makes a new entry under a temporary name for the backup; false, with errno
// set, on failure.
template<typename Make>
bool MakeTemporary(const QByteArray &backup, QByteArray &temporary, Make make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryNameFor(backup);
        if (make(temporary))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A second name for the plain file at the end: it costs nothing, whatever
// the file's size. False, with errno set, where the file system allows none.
bool LinkTemporary(int folder, const QByteArray &backup, const PathEnd &file, QByteArray &temporary)
{
    if (!MakeTemporary(backup, temporary, [&](const QByteArray &name) {
            return ::linkat(file.folder.get(), file.name.constData(), folder, name.constData(), 0)
                   == 0;
        }))
        return false;
    // The entry may have changed since it was looked at: only that file is kept.
    struct stat linked;
    if (::fstatat(folder, temporary.constData(), &linked, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(linked, file.info))
        return true;
    ::unlinkat(folder, temporary.constData(), 0);
    errno = EAGAIN;
    return false;
}

bool CopyAll(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!WriteAll(to, buffer, std::size_t(n)))
            return false;
    }
}

// A copy of the plain file at the end, with its mode, complete on the disk.
bool CopyTemporary(int folder, const QByteArray &backup, const PathEnd &file, QByteArray &temporary)
{
    const FileDescriptor in(::openat(file.folder.get(), file.name.constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!in.isOpen() || ::fstat(in.get(), &info) != 0)
        return false;
    if (!SameFile(info, file.info)) {
        errno = EAGAIN;
        return false;
    }
    FileDescriptor out;
    if (!MakeTemporary(backup, temporary, [&](const QByteArray &name) {
            out = FileDescriptor(::openat(folder, name.constData(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                          0600));
            return out.isOpen();
        }))
        return false;
    if (CopyAll(in.get(), out.get()) && ::fchmod(out.get(), info.st_mode & 07777) == 0
        && (::fsync(out.get()) == 0 || errno == EINVAL))
        return true;
    const int err = errno;
    ::unlinkat(folder, temporary.constData(), 0);
    errno = err;
    return false;
}

bool KeepContent(FolderItem &item, int folder, const QByteArray &backup, const PathEnd &file)
{
    struct stat kept;
    if (::fstatat(folder, backup.constData(), &kept, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(kept, file.info))
        return true; // kept already, on an earlier start
    // A file of the user's with a name elsewhere too may be another user's
    // way to a copy of it: kept only with the one name it should have.
    if (file.info.st_nlink > 1)
        FailWithFileError(item, FileAccessDenied, "will not keep a file of more than one name:");
    QByteArray temporary;
    if (!LinkTemporary(folder, backup, file, temporary)
        && !CopyTemporary(folder, backup, file, temporary))
        FailWithFileError(item, LastFileError(), "cannot keep a copy of");
    // The older backup goes only now that the new one is complete.
    if (::renameat(folder, temporary.constData(), folder, backup.constData()) != 0) {
        const int code = LastFileError();
        ::unlinkat(folder, temporary.constData(), 0);
        FailWithFileError(item, code, "cannot keep a copy of");
    }
    return true;
}

} // namespace

bool KeepBackup(FolderItem &file, const QString &backupName)
{
    try {
        const PathEnd at = FollowTrustedPath(file, LastLink::Keep);
        if (!at.exists())
            return true; // nothing to keep
        if (at.info.st_uid != ::geteuid())
            FailWithFileError(file, FileAccessDenied, "will not keep what is not its own:");
        const QByteArray backup = QFile::encodeName(backupName);
        const PathEnd end = FollowTrustedPath(file, LastLink::Follow);
        if (end.exists() && S_ISREG(end.info.st_mode)) {
            if (!IsOwnReadWriteFile(end.info))
                FailWithFileError(file, FileAccessDenied, "will not keep what is not its own:");
            return KeepContent(file, at.folder.get(), backup, end);
        }
        // No content to keep (a folder, a FIFO, a device, or the user's own
        // link to one): the entry moves, which frees the path.
        if (!end.exists())
            return true;
        if (::renameat(at.folder.get(), at.name.constData(), at.folder.get(), backup.constData())
            != 0)
            FailWithFileError(file, LastFileError(), "cannot move aside");
        return true;
    } catch (const IOException &) {
        return false;
    }
}

} // namespace fw
