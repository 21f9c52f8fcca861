#include "framework/io/TrustedPath.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>

namespace fw {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;

// Each time a folder is made on the way, someone may take it away again
// before it is opened: a few tries, then the failure stands.
constexpr int MaxFoldersMade = 100;

enum class End {
    File,
    Entry,
    Folder,
};

[[noreturn]] void Refuse(FolderItem &item)
{
    FailWithFileError(item, FileAccessDenied, "will not follow a link on the way to");
}

// The names of a path's entries, without the empty ones and ".".
QList<QByteArray> Entries(const QByteArray &path)
{
    QList<QByteArray> entries;
    for (const QByteArray &entry : path.split('/')) {
        if (!entry.isEmpty() && entry != ".")
            entries.append(entry);
    }
    return entries;
}

FileDescriptor OpenRoot(FolderItem &item)
{
    FileDescriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root.isOpen())
        FailWithFileError(item, LastFileError(), "cannot open the root folder for");
    return root;
}

// What a link leads to, as it says it: from the root, or from its folder.
QByteArray LinkTarget(FolderItem &item, const FileDescriptor &link)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length < 0)
        FailWithFileError(item, LastFileError(), "cannot read a link on the way to");
    if (length == 0 || length == target.size())
        Refuse(item);
    target.truncate(length);
    return target;
}

bool Trusted(const struct stat &link, bool leadsToAFolder)
{
    // Where the system lets users hard-link files of others, anyone may give
    // a link of root's a second name in a folder of their own: who owns a
    // link with more than one name says nothing of who put it there.
    if (link.st_nlink != 1)
        return false;
    const uid_t user = ::geteuid();
    return link.st_uid == user || (leadsToAFolder && link.st_uid == 0);
}

PathEnd Follow(FolderItem &item, End end)
{
    QList<QByteArray> rest = Entries(QFile::encodeName(item.path()));
    FileDescriptor folder = OpenRoot(item);
    int links = 0;
    int made = 0;
    while (!rest.isEmpty()) {
        const QByteArray name = rest.takeFirst();
        const bool last = rest.isEmpty();
        if (last && end != End::Folder && name == "..")
            Refuse(item); // a folder, where a file was asked for
        FileDescriptor entry(
            ::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry.isOpen()) {
            const int err = errno;
            if (err == ENOENT && last && end != End::Folder)
                return {std::move(folder), name, FileDescriptor(), {}};
            if (err == ENOENT && end == End::Folder && made < MaxFoldersMade) {
                ++made;
                if (::mkdirat(folder.get(), name.constData(), 0777) != 0 && errno != EEXIST)
                    FailWithFileError(item, LastFileError(), "cannot make a folder on the way to");
                rest.prepend(name); // and open it as any other entry
                continue;
            }
            FailWithFileError(item, FileErrorFromErrno(err),
                              "cannot look up an entry on the way to");
        }
        struct stat info;
        if (::fstat(entry.get(), &info) != 0)
            FailWithFileError(item, LastFileError(), "cannot look up an entry on the way to");

        if (S_ISLNK(info.st_mode) && !(last && end == End::Entry)) {
            if (++links > MaxLinks || !Trusted(info, !last || end == End::Folder))
                Refuse(item);
            const QByteArray target = LinkTarget(item, entry);
            rest = Entries(target) + rest;
            if (target.startsWith('/'))
                folder = OpenRoot(item);
            continue;
        }
        if (last && end != End::Folder)
            return {std::move(folder), name, std::move(entry), info};
        if (!S_ISDIR(info.st_mode))
            FailWithFileError(item, FileErrorFromErrno(ENOTDIR), "not a folder on the way to");
        folder = std::move(entry);
    }
    if (end != End::Folder)
        Refuse(item); // the path leads to a folder
    return {std::move(folder), QByteArray(), FileDescriptor(), {}};
}

} // namespace

PathEnd FollowTrustedPath(FolderItem &item, LastLink last)
{
    return Follow(item, last == LastLink::Follow ? End::File : End::Entry);
}

bool IsOwnReadWriteFile(const struct stat &info)
{
    return info.st_uid == ::geteuid() && S_ISREG(info.st_mode)
           && (info.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
}

FileDescriptor OpenTrustedFolder(FolderItem &item)
{
    return std::move(Follow(item, End::Folder).folder);
}

} // namespace fw
