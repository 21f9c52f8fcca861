#include "framework/io/TextOutputStream.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fw {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;

// A file descriptor, closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(other.release())
    { }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Where the new file goes: a name in an open folder, and the mode of the file
// that it replaces (none when there is no file yet).
struct Destination
{
    Descriptor folder;
    QByteArray name;
    std::optional<mode_t> mode;
};

[[noreturn]] void Refuse(FolderItem &file)
{
    FailWithFileError(file, FileAccessDenied, "cannot replace");
}

// What a link leads to, as it says it: from the root, or from its folder.
QByteArray LinkTarget(FolderItem &file, const Descriptor &link)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length < 0)
        FailWithFileError(file, LastFileError(), "cannot read the link");
    if (length == target.size())
        Refuse(file);
    target.truncate(length);
    return target;
}

// Follows the item's path to the file that a write replaces. Every link to
// it and the file itself must belong to the effective user, and the file
// must be a plain one whose owner may write it. Each is looked at through
// the open folder that holds it, so that what is checked is what is followed.
Destination FindDestination(FolderItem &file)
{
    const uid_t user = ::geteuid();
    QByteArray path = QFile::encodeName(file.path());
    // The folder that a relative link's target starts from.
    Descriptor base;
    for (int links = 0;; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0    ? QByteArrayLiteral(".")
                                  : slash == 0 ? QByteArrayLiteral("/")
                                               : path.left(slash);
        Destination at {Descriptor(::openat(base.get() >= 0 ? base.get() : AT_FDCWD,
                                            folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                        path.mid(slash + 1), std::nullopt};
        if (at.folder.get() < 0)
            FailWithFileError(file, LastFileError(), "cannot open the folder of");
        if (at.name.isEmpty() || at.name == "." || at.name == "..")
            Refuse(file);

        const Descriptor entry(
            ::openat(at.folder.get(), at.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (entry.get() < 0 && errno == ENOENT)
            return at;
        struct stat info;
        if (entry.get() < 0 || ::fstat(entry.get(), &info) != 0)
            FailWithFileError(file, LastFileError(), "cannot look up");
        if (info.st_uid != user)
            Refuse(file);
        if (S_ISREG(info.st_mode)) {
            if ((info.st_mode & S_IWUSR) == 0)
                Refuse(file);
            at.mode = info.st_mode & 07777;
            return at;
        }
        if (!S_ISLNK(info.st_mode) || links == MaxLinks)
            Refuse(file);
        path = LinkTarget(file, entry);
        base = std::move(at.folder);
    }
}

// A new file beside the destination, under a name that nothing else has.
int CreateBeside(const Destination &at, QByteArray &name)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = '.' + at.name + '.';
        for (int i = 0; i < 6; ++i)
            name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
        // A file kept private until it has the old one's mode.
        const int fd
            = ::openat(at.folder.get(), name.constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, at.mode ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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
    if (m_out >= 0)
        ::close(m_out);
    m_out = -1;
    if (!m_temporary.isEmpty())
        ::unlinkat(m_folder, m_temporary.constData(), 0);
    m_temporary.clear();
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(FolderItem &file)
{
    Destination at = FindDestination(file);
    QByteArray temporary;
    errno = 0;
    const int out = CreateBeside(at, temporary);
    if (out < 0)
        FailWithFileError(file, LastFileError(), "cannot create");
    auto stream = std::unique_ptr<TextOutputStream>(
        new TextOutputStream(file, at.folder.release(), at.name, out, temporary));
    if (at.mode && ::fchmod(out, *at.mode) != 0) {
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
    for (qsizetype done = 0; done < m_text.size();) {
        const ssize_t written = ::write(m_out, m_text.constData() + done, m_text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail();
        done += written;
    }
    // On the disk before it takes the old file's place; a file system that
    // cannot say so is taken at its word.
    if (::fsync(m_out) != 0 && errno != EINVAL)
        fail();
    const int out = std::exchange(m_out, -1);
    if (::close(out) != 0)
        fail();
    if (::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0)
        fail();
    m_temporary.clear();
    m_text.clear();
    m_file.setLastErrorCode(FileNoError);
}

} // namespace fw
