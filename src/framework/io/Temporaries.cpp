#include "framework/io/Temporaries.h"

#include "framework/io/FileDescriptor.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>

namespace fw {

namespace {

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TailLength = 6;

struct DirCloser
{
    void operator()(DIR *dir) const { ::closedir(dir); }
};

QByteArray Head(const QByteArray &name)
{
    return '.' + name + '.';
}

} // namespace

QByteArray TemporaryNameFor(const QByteArray &name)
{
    QByteArray temporary = Head(name);
    for (int i = 0; i < TailLength; ++i)
        temporary += Letters[QRandomGenerator::global()->bounded(int(Letters.size()))];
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
        if (!IsTemporaryNameFor(QByteArray(found->d_name), name))
            continue;
        const FileDescriptor file(
            ::openat(folder, found->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info;
        if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was looked at: only that one goes.
        struct stat named;
        if (::fstatat(folder, found->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_dev == info.st_dev && named.st_ino == info.st_ino)
            ::unlinkat(folder, found->d_name, 0);
    }
}

} // namespace fw
