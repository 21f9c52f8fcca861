#include "framework/io/TextOutputStream.h"

#include "framework/io/FileDescriptor.h"
#include "framework/io/Temporaries.h"
#include "framework/io/TrustedPath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fw {

namespace {

// Where the new file goes: a name in an open folder, and what it takes over
// from the file that it replaces (nothing when there is no file yet).
struct Destination
{
    FileDescriptor folder;
    QByteArray name;
    std::optional<mode_t> mode;
    gid_t group = 0;
};

// Follows the item's path to the file that a write replaces, through trusted
// links only; a file there must be one the program may replace.
Destination FindDestination(FolderItem &file)
{
    PathEnd end = FollowTrustedPath(file, LastLink::Follow);
    Destination at {std::move(end.folder), end.name, std::nullopt};
    if (!end.exists())
        return at;
    if (!IsOwnReadWriteFile(end.info))
        FailWithFileError(file, FileAccessDenied, "cannot replace");
    at.mode = end.info.st_mode & 07777;
    at.group = end.info.st_gid;
    return at;
}

// Gives the new file the old one's group, where the effective user may, and
// its mode.
bool TakeOver(int out, const Destination &at)
{
    if (!at.mode)
        return true;
    // Before the mode: a change of group may clear the set-group-ID bit.
    if (::fchown(out, uid_t(-1), at.group) != 0 && errno != EPERM)
        return false;
    return ::fchmod(out, *at.mode) == 0;
}

} // namespace

TextOutputStream::TextOutputStream(FolderItem &file, int folder, const QByteArray &name, int out,
                                   const QByteArray &temporary)
    : m_file(file)
    , m_folder(folder)
    , m_name(name)
    , m_out(out)
    , m_temporary(temporary)
{ }

// Without Close the new file is dropped and the old one stays.
TextOutputStream::~TextOutputStream()
{
    Discard();
    ::close(m_folder);
}

void TextOutputStream::Discard()
{
    // Removed while still locked, so that no one else takes it for a leftover.
    if (!m_temporary.isEmpty())
        ::unlinkat(m_folder, m_temporary.constData(), 0);
    m_temporary.clear();
    if (m_out >= 0)
        ::close(m_out);
    m_out = -1;
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(FolderItem &file)
{
    Destination at = FindDestination(file);
    RemoveLeftoverTemporaries(at.folder.get(), at.name);
    QByteArray temporary;
    errno = 0;
    // A file kept private until it has the old one's mode.
    const int out
        = CreateLockedTemporary(at.folder.get(), at.name, at.mode ? 0600 : 0666, temporary);
    if (out < 0)
        FailWithFileError(file, LastFileError(), "cannot create");
    auto stream = std::unique_ptr<TextOutputStream>(
        new TextOutputStream(file, at.folder.release(), at.name, out, temporary));
    if (!TakeOver(out, at)) {
        const int code = LastFileError();
        stream->Discard();
        FailWithFileError(file, code, "cannot create");
    }
    return stream;
}

void TextOutputStream::WriteLine(const QString &line)
{
    m_text += line.toUtf8() + '\n';
}

void TextOutputStream::Close()
{
    if (m_out < 0)
        return;
    const auto fail = [this] {
        const int code = LastFileError();
        Discard();
        FailWithFileError(m_file, code, "cannot write");
    };
    errno = 0;
    if (!WriteAll(m_out, m_text.constData(), std::size_t(m_text.size())))
        fail();
    // On the disk before it takes the old file's place; a file system that
    // cannot say so is taken at its word.
    if (::fsync(m_out) != 0 && errno != EINVAL)
        fail();
    // Still locked as it takes the old file's place.
    if (::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0)
        fail();
    m_temporary.clear();
    ::close(std::exchange(m_out, -1));
    m_text.clear();
    m_file.setLastErrorCode(FileNoError);
}

} // namespace fw
