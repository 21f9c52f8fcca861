#include "framework/io/Temporaries.h"

#include "framework/io/FileDescriptor.h"

#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>

namespace fw {

namespace {

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TailLength = 12;

// A name taken by another write, or a temporary taken away before it was
// locked: a few tries, then the failure stands.
constexpr int MaxAttempts = 100;

struct DirCloser
{
    void operator()(DIR *dir) const { ::closedir(dir); }
};

QByteArray Head(const QByteArray &name)
{
    return '.' + name + ".tumbledrake-new-";
}

// Whether the name in the folder still holds the open file.
bool NameHolds(int folder, const QByteArray &name, int file)
{
    struct stat named;
    struct stat open;
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && ::fstat(file, &open) == 0 && SameFile(named, open);
}

int Lock(int file, int how)
{
    int result;
    do
        result = ::flock(file, how);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

QByteArray TemporaryNameFor(const QByteArray &name)
{
    // Drawn from the system, so that processes forked from one another draw
    // names of their own.
    QByteArray temporary = Head(name);
    for (int i = 0; i < TailLength; ++i)
        temporary += Letters[QRandomGenerator::system()->bounded(int(Letters.size()))];
    return temporary;
}

bool IsTemporaryNameFor(const QByteArray &entry, const QByteArray &name)
{
    const QByteArray head = Head(name);
    if (entry.size() != head.size() + TailLength || !entry.startsWith(head))
        return false;
    for (char c : entry.sliced(head.size())) {
        if (Letters.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

int CreateLockedTemporary(int folder, const QByteArray &name, mode_t mode, QByteArray &temporary)
{
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        temporary = TemporaryNameFor(name);
        FileDescriptor file(::openat(folder, temporary.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Until it is locked, another write's clean-up may take the new file
        // for a leftover and remove it; once it is locked, none does. So it
        // is the write's own only if its name still holds it after the lock.
        if (Lock(file.get(), LOCK_EX) != 0) {
            const int err = errno;
            if (NameHolds(folder, temporary, file.get()))
                ::unlinkat(folder, temporary.constData(), 0);
            errno = err;
            return -1;
        }
        if (NameHolds(folder, temporary, file.get()))
            return file.release();
    }
    errno = EEXIST;
    return -1;
}

void RemoveLeftoverTemporaries(int folder, const QByteArray &name)
{
    // A folder that cannot be listed keeps what it holds.
    FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.isOpen())
        return;
    const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(listing.get()));
    if (!dir)
        return;
    listing.release();
    while (const dirent *found = ::readdir(dir.get())) {
        const QByteArray entry(found->d_name);
        if (!IsTemporaryNameFor(entry, name))
            continue;
        const FileDescriptor file(
            ::openat(folder, found->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info;
        if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was looked at: only that one goes.
        if (NameHolds(folder, entry, file.get()))
            ::unlinkat(folder, found->d_name, 0);
    }
}

} // namespace fw
