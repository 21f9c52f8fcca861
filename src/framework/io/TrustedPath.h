#pragma once

#include "framework/io/FileDescriptor.h"
#include "framework/io/FolderItem.h"

#include <QByteArray>

#include <sys/stat.h>

namespace fw {

// A path followed from the root one entry at a time, as the system itself
// follows it, but through trusted links only. A link that leads on to a
// folder must belong to the effective user or to root (a /home that root
// links elsewhere stays usable); a link in the place of the file itself must
// belong to the effective user. A link with more than one name is never
// trusted, whoever owns it. Any other link is refused with FileAccessDenied,
// so that no other user can lead the program's reads and writes into a folder
// or a file of its choosing. Each entry is looked at through the open folder
// that holds it, so that what is checked is what is followed.

// The last entry of a followed path.
struct PathEnd
{
    // The folder that holds the entry, open for use as the base of *at calls.
    FileDescriptor folder;
    QByteArray name;
    // The entry itself, never followed; closed when there is no entry.
    FileDescriptor entry;
    struct stat info
    {
    };

    bool exists() const { return entry.isOpen(); }
};

enum class LastLink {
    // A link in the place of the file is followed to the file it leads to.
    Follow,
    // The entry at the path is the end, whatever it is.
    Keep,
};

// Follows the item's path to its last entry, which need not exist. Raises
// IOException, and sets the item's LastErrorCode, when a link may not be
// followed or a folder on the way cannot be opened.
PathEnd FollowTrustedPath(FolderItem &item, LastLink last);

// Opens the folder at the item's path, first making any folder that is
// missing on the way, the item itself included. Raises IOException as
// FollowTrustedPath does.
FileDescriptor OpenTrustedFolder(FolderItem &item);

// Whether the file may be written over, or kept aside, by the program: a
// plain file of the effective user's whose owner may read and write it. The
// program never replaces what it could not read back, whoever runs it.
bool IsOwnReadWriteFile(const struct stat &info);

} // namespace fw
