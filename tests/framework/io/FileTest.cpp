/*
 * Tests the file layer: the mapping from errno to file error codes, FolderItem's existence and
 * folder-creation reports, TextInputStream's line splitting, TextOutputStream's replacement of a
 * file only at Close, KeepBackup, and the preferences and redirected special folders. Write tests
 * go through Create, WriteLine and Close, read the result back with readAll, and check that no
 * temporary is left beside the file. Some tests fork children to kill a write midway or to race
 * three writers against each other. Those that change owners, groups or effective ids skip unless
 * run as root.
 */
#include "framework/core/Exceptions.h"
#include "framework/io/Backup.h"
#include "framework/io/FolderItem.h"
#include "framework/io/SpecialFolder.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Returns the marker "<missing>" when the file can't be opened, so a comparison tells an absent
// file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// The QFile closes, and so flushes, when it goes out of scope at the end of the function.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(FileErrors, MapErrnoToTheFileCodes)
{
    // Several errno values share a code: EACCES, EPERM and EROFS all give 102; EBUSY and ETXTBSY
    // give 104; EEXIST, ENAMETOOLONG and EINVAL give 105. An errno without a code of its own comes
    // back negated, as ENOSPC gives -ENOSPC, and 0 stays 0.
    const struct
    {
        int err;
        int code;
    } cases[] = {
        {0, 0},
        {ENOTDIR, 100},
        {ENOENT, 101},
        {EACCES, 102},
        {EPERM, 102},
        {EROFS, 102},
        {ENOMEM, 103},
        {EBUSY, 104},
        {ETXTBSY, 104},
        {EEXIST, 105},
        {ENAMETOOLONG, 105},
        {EINVAL, 105},
        {ENOSPC, -ENOSPC},
        {EIO, -EIO},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fw::FileErrorFromErrno(c.err), c.code) << c.err;
}

TEST(FolderItem, ReportsWhetherItsPathExists)
{
    QTemporaryDir temp;
    writeAll(temp.path() + "/here.txt", "x");

    fw::FolderItem here(temp.path() + "/here.txt");
    EXPECT_TRUE(here.exists());
    EXPECT_EQ(here.lastErrorCode(), 0);
    EXPECT_EQ(here.name(), QStringLiteral("here.txt"));
    EXPECT_EQ(here.parent().path(), temp.path());

    fw::FolderItem missing(temp.path() + "/missing.txt");
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.lastErrorCode(), fw::FileNotFound);

    // With the parent folder missing too, the code is FileDestDoesNotExist rather than
    // FileNotFound.
    fw::FolderItem noParent(temp.path() + "/nowhere/missing.txt");
    EXPECT_EQ(noParent.lastErrorCode(), fw::FileDestDoesNotExist);

    fw::FolderItem folder = fw::FolderItem(temp.path()).child("made");
    EXPECT_TRUE(folder.createAsFolder());
    EXPECT_TRUE(folder.isFolder());
    // Creating a folder that already exists fails and reports FileInvalidName.
    EXPECT_FALSE(folder.createAsFolder());
    EXPECT_EQ(folder.lastErrorCode(), fw::FileInvalidName);

    // The intermediate folders a and b are made along with c.
    fw::FolderItem deep(temp.path() + "/a/b/c");
    EXPECT_TRUE(deep.createAsFolder());
    EXPECT_TRUE(deep.isFolder());
}

TEST(TextInputStream, SplitsOnEveryLineEnd)
{
    // Every line-end form counts: LF, CRLF and a lone CR. "\r\n" is one end, but "\n\r" is two
    // with an empty line between. A final line end adds no empty line, so "\n" gives one empty
    // line and "" gives none. Non-ASCII text is decoded from UTF-8.
    const struct
    {
        const char *content;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"é\nü", {"é", "ü"}},
    };
    for (const auto &c : cases) {
        fw::TextInputStream in {QByteArray(c.content)};
        QStringList read;
        while (!in.EndOfFile())
            read.append(in.ReadLine());
        EXPECT_EQ(read, c.lines) << c.content;
        // Reading past the end gives a null QString each time rather than throwing.
        EXPECT_EQ(in.ReadLine(), QString()) << "past the end";
        EXPECT_EQ(in.ReadLine(), QString()) << "still past the end";
    }
}

TEST(TextInputStream, OpenReportsTheFileCode)
{
    QTemporaryDir temp;
    fw::FolderItem missing(temp.path() + "/missing.txt");
    try {
        // The code travels both in the exception and on the FolderItem.
        fw::TextInputStream::Open(missing);
        FAIL() << "no exception";
    } catch (const fw::IOException &e) {
        EXPECT_EQ(e.code(), fw::FileNotFound);
        EXPECT_EQ(missing.lastErrorCode(), fw::FileNotFound);
    }

    fw::FolderItem folder(temp.path());
    // A folder given as the file throws IOException, from Open or at the latest from the first
    // ReadLine.
    EXPECT_THROW(fw::TextInputStream::Open(folder)->ReadLine(), fw::IOException);
}

TEST(TextOutputStream, ReplacesTheFileOnlyWhenClosed)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/prefs.txt";
    writeAll(path, "old\n");

    fw::FolderItem file(path);
    {
        // Create writes into a temporary beside the file, so until Close the old content stays at
        // the path.
        auto out = fw::TextOutputStream::Create(file);
        out->WriteLine("new");
        EXPECT_EQ(readAll(path), QByteArray("old\n"));
        // Dropped without Close: the old file stays, no temporary is left.
    }
    EXPECT_EQ(readAll(path), QByteArray("old\n"));
    // QDir::Hidden is needed because the temporary is a dot-file, as the kill test below shows.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"prefs.txt"});

    auto out = fw::TextOutputStream::Create(file);
    out->WriteLine("first");
    out->WriteLine("Préférences");
    out->Close();
    // The non-ASCII line is written as UTF-8, and every line ends with a single LF.
    EXPECT_EQ(readAll(path), QByteArray("first\nPréférences\n"));
    EXPECT_EQ(file.lastErrorCode(), 0);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"prefs.txt"});
}

TEST(TextOutputStream, FailureLeavesTheOldFileAndReportsTheCode)
{
    QTemporaryDir temp;
    // A plain file where a folder should be: nothing can be created inside it.
    writeAll(temp.path() + "/notafolder", "x");
    // The parent path is a plain file, so Create itself fails with FileDestDoesNotExist, before
    // any line is written.
    fw::FolderItem file(temp.path() + "/notafolder/prefs.txt");
    try {
        fw::TextOutputStream::Create(file);
        FAIL() << "no exception";
    } catch (const fw::IOException &e) {
        EXPECT_EQ(e.code(), fw::FileDestDoesNotExist);
        EXPECT_EQ(file.lastErrorCode(), fw::FileDestDoesNotExist);
    }
    // The plain file in the way is left untouched.
    EXPECT_EQ(readAll(temp.path() + "/notafolder"), QByteArray("x"));
}

TEST(SpecialFolder, PreferencesFollowXdg)
{
    // The home folder from the password database, expected wherever HOME is unset, empty or
    // relative.
    const QString passwordHome = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
    // XDG_CONFIG_HOME counts only when set, non-empty and absolute; otherwise preferences fall
    // back to HOME/.config. HOME itself counts only under the same conditions. A nullopt entry
    // means the variable is unset, as the failure message prints.
    const struct
    {
        std::optional<QByteArray> home;
        std::optional<QByteArray> xdg;
        QString preferences;
    } cases[] = {
        {"/tmp/home-test", "/tmp/xdg-config-test", "/tmp/xdg-config-test"},
        {"/tmp/home-test", std::nullopt, "/tmp/home-test/.config"},
        {"/tmp/home-test", "", "/tmp/home-test/.config"},
        {"/tmp/home-test", "relative/ignored", "/tmp/home-test/.config"},
        // Without a usable HOME (a service started as root, say), the
        // password database knows the home folder.
        {std::nullopt, std::nullopt, passwordHome + "/.config"},
        {"", std::nullopt, passwordHome + "/.config"},
        {"relative/home", "relative/ignored", passwordHome + "/.config"},
    };
    for (const auto &c : cases) {
        // Each case's variables are set for one iteration only and go back when these objects end.
        const ScopedEnvironment home("HOME", c.home);
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(fw::SpecialFolder::preferences().path().toStdString(),
                  c.preferences.toStdString())
            << c.home.value_or("unset").constData() << ", " << c.xdg.value_or("unset").constData();
    }
}

// Each folder is redirected on its own, and comes back when its redirection ends.
TEST(SpecialFolder, TestsRedirectEachFolderForAScope)
{
    using fw::SpecialFolder;
    const auto paths = [] {
        return QStringList {SpecialFolder::preferences().path(), SpecialFolder::desktop().path(),
                            SpecialFolder::executableFolder().path()};
    };
    const QStringList system = paths();
    EXPECT_FALSE(SpecialFolder::executableFolder().isNull());
    {
        // PathSeam picks the preferences path, and the override redirects it until destroyed; the
        // other folders keep their system paths.
        const fw::ScopedOverride preferences(SpecialFolder::PathSeam(SpecialFolder::Preferences),
                                             "/tmp/elsewhere");
        EXPECT_EQ(paths(), QStringList({"/tmp/elsewhere", system[1], system[2]}));
        {
            const fw::ScopedOverride desktop(SpecialFolder::PathSeam(SpecialFolder::Desktop),
                                             "/tmp/desk");
            // A second override of the same folder wins while it lives; leaving the block brings
            // the outer one back, as the next check shows.
            const fw::ScopedOverride again(SpecialFolder::PathSeam(SpecialFolder::Preferences),
                                           "/tmp/again");
            EXPECT_EQ(paths(), QStringList({"/tmp/again", "/tmp/desk", system[2]}));
        }
        EXPECT_EQ(paths(), QStringList({"/tmp/elsewhere", system[1], system[2]}));
    }
    EXPECT_EQ(paths(), system);
}

TEST(TextOutputStream, ReplacesNothingButAPlainFile)
{
    QTemporaryDir temp;
    const QString fifo = temp.path() + "/fifo";
    // A FIFO and a link to it: writing through either must throw FileAccessDenied, and the FIFO
    // must not be swapped for a plain file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, temp.path() + "/link"));
    for (const QString &path : {fifo, temp.path() + "/link"}) {
        fw::FolderItem file(path);
        try {
            auto out = fw::TextOutputStream::Create(file);
            out->WriteLine("text");
            out->Close();
            ADD_FAILURE() << "no exception for " << path.toStdString();
        } catch (const fw::IOException &e) {
            EXPECT_EQ(e.code(), fw::FileAccessDenied);
        }
        struct stat info;
        // stat on the FIFO's own path checks that it still exists and is still a FIFO.
        ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is still there";
    }
}

TEST(KeepBackup, KeepsWhatStandsAtThePathBeside)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/prefs.txt";
    const QString backup = path + ".bak";
    const QString target = temp.path() + "/dotfiles/prefs.txt";
    QDir().mkpath(temp.path() + "/dotfiles");

    // Plain files and links to them have content to copy; a folder, a FIFO and a link to a device
    // are moved aside instead.
    enum Kind { Plain, LinkToPlain, Folder, Fifo, LinkToDevice };
    const struct
    {
        const char *name;
        Kind kind;
        bool olderBackup;
    } cases[] = {
        {"a plain file", Plain, false},
        {"a plain file with an older backup", Plain, true},
        {"a link to a plain file", LinkToPlain, false},
        {"a folder", Folder, false},
        {"a FIFO", Fifo, true},
        {"a link to a device", LinkToDevice, false},
    };
    for (const auto &c : cases) {
        // Each case starts clean: files and links are removed at the path, the backup and the link
        // target, and folders recursively.
        for (const QString &old : {path, backup, target})
            QFile::remove(old);
        for (const QString &folder : {path, backup})
            QDir(folder).removeRecursively();
        // An older backup, where present, must give way to the new one.
        if (c.olderBackup)
            writeAll(backup, "older");
        const QByteArray native = QFile::encodeName(path);
        switch (c.kind) {
        case Plain:
            writeAll(path, "damaged");
            break;
        case LinkToPlain:
            writeAll(target, "damaged");
            ASSERT_TRUE(QFile::link(target, path));
            break;
        case Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Fifo:
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
            break;
        case LinkToDevice:
            ASSERT_TRUE(QFile::link("/dev/zero", path));
            break;
        }

        fw::FolderItem file(path);
        // KeepBackup takes the backup's name, which lands beside the file, and must succeed for
        // every kind.
        ASSERT_TRUE(fw::KeepBackup(file, "prefs.txt.bak")) << c.name;

        if (c.kind == Plain || c.kind == LinkToPlain) {
            // The content is kept, and the path is left as it was.
            EXPECT_EQ(readAll(backup), QByteArray("damaged")) << c.name;
            EXPECT_EQ(readAll(path), QByteArray("damaged")) << c.name;
            // A link stays a link at the path, while the backup is a plain copy of the content.
            EXPECT_EQ(QFileInfo(path).isSymLink(), c.kind == LinkToPlain) << c.name;
            EXPECT_FALSE(QFileInfo(backup).isSymLink()) << c.name;
        } else {
            // Nothing that a file's content could be taken from: it is moved.
            struct stat info;
            // lstat, so even a moved link must be gone from the path.
            EXPECT_NE(::lstat(native.constData(), &info), 0) << c.name;
            EXPECT_EQ(::lstat(QFile::encodeName(backup).constData(), &info), 0) << c.name;
            EXPECT_EQ(S_ISDIR(info.st_mode), c.kind == Folder) << c.name;
            EXPECT_EQ(S_ISFIFO(info.st_mode), c.kind == Fifo) << c.name;
            EXPECT_EQ(S_ISLNK(info.st_mode), c.kind == LinkToDevice) << c.name;
        }
    }
}

// Whoever runs the program (root too), it replaces only a plain file that
// its effective user owns and may write, reached through links that are all
// that user's: a link that another user planted, to whatever file, leads
// nowhere.
TEST(TextOutputStream, ReplacesOnlyWhatTheEffectiveUserOwnsAndMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to another user takes root";
    const uid_t self = ::geteuid();
    // Another user id, for files and links not owned by the effective user.
    constexpr uid_t other = 65534;
    // umask can only be read by setting it, so the old value is put back at once. It gives the
    // mode expected for a newly created file.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    // Replaced only when the end file is the effective user's and its owner may both read and
    // write it, and every link on the way is the user's too. 0466 fails although others may write,
    // and 0200 fails because the owner may not read. With no file yet, one is created, unless
    // another user's link leads there.
    const struct
    {
        const char *name;
        std::vector<uid_t> links; // the owners of the links from the path on
        std::optional<uid_t> owner; // the owner of the file at the end, if any
        mode_t mode;
        bool replaced;
    } cases[] = {
        {"the user's file", {}, self, 0640, true},
        {"the user's read-only file", {}, self, 0444, false},
        {"the user's file that only others may write", {}, self, 0466, false},
        {"the user's file that its owner may write but not read", {}, self, 0200, false},
        {"another user's file", {}, other, 0666, false},
        {"no file yet", {}, std::nullopt, 0, true},
        {"the user's link to the user's file", {self}, self, 0600, true},
        {"a chain of the user's links", {self, self, self}, self, 0644, true},
        {"the user's link to a read-only file", {self}, self, 0444, false},
        {"another user's link to the user's file", {other}, self, 0644, false},
        {"the user's link to another user's file", {self}, other, 0666, false},
        {"another user's link in a chain", {self, other, self}, self, 0644, false},
        {"the user's link to no file yet", {self}, std::nullopt, 0, true},
        {"another user's link to no file yet", {other}, std::nullopt, 0, false},
    };
    for (const auto &c : cases) {
        QTemporaryDir temp;
        const QString path = temp.path() + "/prefs.txt";
        const QString target = temp.path() + "/dotfiles/target.txt";
        ASSERT_TRUE(QDir().mkpath(temp.path() + "/dotfiles"));
        ASSERT_TRUE(QDir().mkpath(temp.path() + "/links"));
        // With links, the path is the first link and the content lives at dotfiles/target.txt.
        const QString end = c.links.empty() ? path : target;
        if (c.owner) {
            writeAll(end, "old\n");
            const QByteArray native = QFile::encodeName(end);
            ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
            ASSERT_EQ(::lchown(native.constData(), *c.owner, *c.owner), 0);
        }
        // prefs.txt -> links/1 -> links/2 ... -> dotfiles/target.txt, the
        // first link by its full path, the others relative to their folder.
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            // For three links: prefs.txt -> temp/links/1, links/1 -> 2, links/2 ->
            // ../dotfiles/target.txt. With one link, prefs.txt points straight at the target.
            const QString link = i == 0 ? path : temp.path() + "/links/" + QString::number(i);
            const bool last = i + 1 == c.links.size();
            const QString to = last ? (i == 0 ? target : QStringLiteral("../dotfiles/target.txt"))
                                    : (i == 0 ? temp.path() + "/links/1" : QString::number(i + 1));
            const QByteArray native = QFile::encodeName(link);
            ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), native.constData()), 0);
            // lchown sets the owner of the link itself, not of what it leads to.
            ASSERT_EQ(::lchown(native.constData(), c.links[i], c.links[i]), 0);
        }

        fw::FolderItem file(path);
        try {
            auto out = fw::TextOutputStream::Create(file);
            out->WriteLine("new");
            out->Close();
            EXPECT_TRUE(c.replaced) << c.name << ": replaced";
            EXPECT_EQ(file.lastErrorCode(), fw::FileNoError) << c.name;
        } catch (const fw::IOException &e) {
            EXPECT_FALSE(c.replaced) << c.name << ": " << e.what();
            EXPECT_EQ(e.code(), fw::FileAccessDenied) << c.name;
            EXPECT_EQ(file.lastErrorCode(), fw::FileAccessDenied) << c.name;
        }

        // Whether refused or done, the write leaves a link at the path a link, not a plain file.
        EXPECT_EQ(QFileInfo(path).isSymLink(), !c.links.empty()) << c.name;
        EXPECT_EQ(readAll(end), c.replaced ? QByteArray("new\n")
                                : c.owner  ? QByteArray("old\n")
                                           : QByteArray("<missing>"))
            << c.name;
        struct stat info;
        if (::stat(QFile::encodeName(end).constData(), &info) == 0) {
            // An existing file keeps its mode and owner. A newly made one gets 0666 less the
            // umask, so 0644 for a umask of 022, and is owned by the effective user.
            EXPECT_EQ(info.st_mode & 07777, c.owner ? c.mode : 0666 & ~mask) << c.name;
            EXPECT_EQ(info.st_uid, c.owner.value_or(self)) << c.name;
        }
        // Nothing is left beside: no temporary file, no second copy.
        const auto names = [](const QString &folder) {
            return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        EXPECT_EQ(names(temp.path()), QStringList {"prefs.txt"}) << c.name;
        // target.txt exists only if a file was there before or the write created one through the
        // links.
        EXPECT_EQ(names(temp.path() + "/dotfiles"), !c.links.empty() && (c.owner || c.replaced)
                                                        ? QStringList {"target.txt"}
                                                        : QStringList {})
            << c.name;
    }
}

// A write stopped for good (a killed program) leaves its temporary beside the
// file; the next write removes it, and nothing else: not a write still under
// way, not a file of the user's that only looks like a temporary (whatever
// its last word), nor one that an earlier version of the game may have left.
TEST(TextOutputStream, AWriteRemovesWhatAWriteThatNeverEndedLeftBeside)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/MacPrefsTumbledrake.txt";
    writeAll(path, "old\n");
    const auto hidden = [&] {
        return QDir(temp.path()).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System);
    };

    // The child starts a write and dies by SIGKILL before Close, so no clean-up runs and its
    // temporary stays behind.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        fw::FolderItem file(path);
        auto out = fw::TextOutputStream::Create(file);
        out->WriteLine("never written");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Exactly one hidden entry: the dead write's temporary.
    ASSERT_EQ(hidden().size(), 1) << "the killed write's temporary";
    const QString killed = hidden().first();
    // The temporary gets new content; the next write must remove it all the same.
    writeAll(temp.path() + "/" + killed, "killed");

    // Look-alike names: other suffixes, six-character suffixes of digits and letters or capitals,
    // and a temporary-like name of another file. All must survive untouched.
    const QStringList keep {".MacPrefsTumbledrake.txt.backup", ".MacPrefsTumbledrake.txt.before",
                            ".MacPrefsTumbledrake.txt.bak",    ".MacPrefsTumbledrake.txt.x7k2p9",
                            ".MacPrefsTumbledrake.txt.ABCDEF", ".other.txt.abcdef"};
    for (const QString &name : keep)
        writeAll(temp.path() + "/" + name, "mine");

    fw::FolderItem file(path);
    auto underWay = fw::TextOutputStream::Create(file);
    underWay->WriteLine("under way");
    const QStringList withTheWriteUnderWay = hidden();
    EXPECT_FALSE(withTheWriteUnderWay.contains(killed));
    // The write under way adds one temporary of its own, and the killed one is already gone once
    // Create returns.
    EXPECT_EQ(withTheWriteUnderWay.size(), keep.size() + 1);

    // A second Create while the first is still open must not remove the first one's temporary.
    auto next = fw::TextOutputStream::Create(file);
    next->WriteLine("next");
    next->Close();
    underWay->Close();
    // The first writer closes last, so its content is what stays.
    EXPECT_EQ(readAll(path), QByteArray("under way\n")) << "the write under way ended as well";

    QStringList left = hidden();
    left.sort();
    QStringList expected = keep;
    expected.sort();
    EXPECT_EQ(left.join(' ').toStdString(), expected.join(' ').toStdString());
    for (const QString &name : keep)
        EXPECT_EQ(readAll(temp.path() + "/" + name), "mine") << name.toStdString();
}

// Two starts of the game write the same file, each from a window of its own:
// three processes write it a few thousand times each, all at once. No write
// takes another's file away, so each succeeds; the file always reads back
// whole, as one of them wrote it, also while it is being replaced; and nothing
// is left beside it.
TEST(TextOutputStream, WritesAtOnceFromThreeProcessesAllSucceedAndLeaveTheFileWhole)
{
    // In memory where the system offers a file system there: the writes race
    // as on a disk, without waiting for the disk at each of their syncs.
    std::optional<QTemporaryDir> temp(std::in_place, QStringLiteral("/dev/shm/tumbledrake-XXXXXX"));
    // Falls back to the default temporary folder where /dev/shm can't be used.
    if (!temp->isValid())
        temp.emplace();
    const QString path = temp->path() + "/prefs.txt";
    constexpr int Writers = 3;
    constexpr int Writes = 5000;
    const auto content = [](int writer) {
        QByteArray text;
        // 21 distinct lines per writer, so any mix of two writers' content is caught.
        for (int line = 0; line < 21; ++line)
            text += "writer " + QByteArray::number(writer) + " line " + QByteArray::number(line)
                    + '\n';
        return text;
    };
    writeAll(path, content(0));

    // Each child reports its counts of failed writes and torn reads through this pipe.
    int results[2];
    ASSERT_EQ(::pipe(results), 0);
    std::vector<pid_t> writers;
    for (int writer = 1; writer <= Writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const QByteArray mine = content(writer);
            // Split into lines for WriteLine, which adds each line end itself.
            const QStringList lines = QString::fromUtf8(mine).split('\n', Qt::SkipEmptyParts);
            int failed = 0;
            int torn = 0;
            fw::FolderItem file(path);
            for (int i = 0; i < Writes; ++i) {
                try {
                    auto out = fw::TextOutputStream::Create(file);
                    for (const QString &line : lines)
                        out->WriteLine(line);
                    out->Close();
                } catch (const fw::IOException &) {
                    ++failed;
                }
                // Read back as the game reads it at start.
                QByteArray read;
                // A read that throws leaves read empty, which counts as torn.
                try {
                    auto in = fw::TextInputStream::Open(file);
                    while (!in->EndOfFile())
                        read += in->ReadLine().toUtf8() + '\n';
                } catch (const fw::IOException &) { }
                // The original content 0 counts as torn too: each read follows the reader's own
                // write, so the original must be gone by then.
                if (read != content(1) && read != content(2) && read != content(3))
                    ++torn;
            }
            const int counts[2] = {failed, torn};
            // Both counts go in one write of sizeof counts bytes, well under PIPE_BUF, so the
            // reports of different children can't interleave.
            const bool told = ::write(results[1], counts, sizeof counts) == sizeof counts;
            ::_exit(told ? 0 : 1);
        }
        writers.push_back(child);
    }
    ::close(results[1]);
    int failed = 0;
    int torn = 0;
    for (pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        int counts[2] = {0, 0};
        // Reports aren't matched to children, since only their sum is checked.
        EXPECT_EQ(::read(results[0], counts, sizeof counts), ssize_t(sizeof counts));
        failed += counts[0];
        torn += counts[1];
    }
    ::close(results[0]);
    EXPECT_EQ(failed, 0) << "writes that failed";
    EXPECT_EQ(torn, 0) << "reads of a file not whole";
    EXPECT_EQ(QDir(temp->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList {"prefs.txt"});
}

// The new file takes over the old one's group, where the effective user may
// give it that group, and its mode.
TEST(TextOutputStream, KeepsTheFilesGroupWhereTheUserMaySetIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another group takes root";
    constexpr uid_t nobody = 65534;
    // The group the old file belongs to.
    constexpr gid_t group = 1234;
    const struct
    {
        const char *name;
        uid_t user;
        gid_t groupAfter;
        mode_t modeAfter;
    } cases[] = {
        {"root", 0, group, 02604},
        // Not a member of the group: the file gets the user's own group.
        {"a user outside the group", nobody, nobody, 02604},
    };
    for (const auto &c : cases) {
        QTemporaryDir temp;
        const QByteArray folder = QFile::encodeName(temp.path());
        // The folder goes to the running user so that user can create the new file in it.
        ASSERT_EQ(::chown(folder.constData(), c.user, c.user), 0);
        const QString path = temp.path() + "/prefs.txt";
        writeAll(path, "old\n");
        const QByteArray native = QFile::encodeName(path);
        ASSERT_EQ(::chown(native.constData(), c.user, group), 0);
        // 02604 is setgid plus read-write for the owner and read for others; the new file must
        // carry it over.
        ASSERT_EQ(::chmod(native.constData(), 02604), 0);

        // Group first, then user: once the effective user is no longer root, it could not change
        // its group.
        ASSERT_EQ(::setegid(c.user), 0);
        ASSERT_EQ(::seteuid(c.user), 0);
        fw::FolderItem file(path);
        try {
            auto out = fw::TextOutputStream::Create(file);
            out->WriteLine("new");
            out->Close();
        } catch (const fw::IOException &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
        // User back to root first, since only root may then set the group back.
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);

        EXPECT_EQ(readAll(path), QByteArray("new\n")) << c.name;
        struct stat info;
        ASSERT_EQ(::stat(native.constData(), &info), 0);
        EXPECT_EQ(info.st_uid, c.user) << c.name;
        // Root keeps the old group. The other user is outside it, so the file takes that user's
        // effective group, set above from the same id.
        EXPECT_EQ(info.st_gid, c.groupAfter) << c.name;
        EXPECT_EQ(info.st_mode & 07777, c.modeAfter) << c.name;
    }
}
