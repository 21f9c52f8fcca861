#include "framework/core/Exceptions.h"
#include "framework/io/Backup.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "support/EffectiveUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Whoever runs the program, root included, another user's link never leads
// its writes elsewhere: not at the file, not at a folder on the way to it.

namespace {

constexpr uid_t Root = 0;
constexpr uid_t Nobody = 65534;
constexpr uid_t Other = 1234;

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

void Own(const QString &path, uid_t owner)
{
    ASSERT_EQ(::lchown(Native(path).constData(), owner, owner), 0) << path.toStdString();
}

void MakeFolder(const QString &path, uid_t owner)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(Native(path).constData(), 0755), 0);
    Own(path, owner);
}

void MakeLink(const QString &path, const QString &to, uid_t owner)
{
    ASSERT_EQ(::symlink(Native(to).constData(), Native(path).constData()), 0);
    Own(path, owner);
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

// For as long as it lives, users may give files of others a second name, as
// on a system whose fs.protected_hardlinks is 0; the setting is put back as
// it was when it ends.
class HardLinksOfOthersFiles
{
public:
    HardLinksOfOthersFiles()
        : m_saved(Read())
    {
        m_allowed = m_saved == "0" || Write("0");
    }
    ~HardLinksOfOthersFiles()
    {
        if (m_saved != "0")
            Write(m_saved);
    }
    HardLinksOfOthersFiles(const HardLinksOfOthersFiles &) = delete;
    HardLinksOfOthersFiles &operator=(const HardLinksOfOthersFiles &) = delete;

    bool allowed() const { return m_allowed; }

private:
    static constexpr const char *Setting = "/proc/sys/fs/protected_hardlinks";

    static QByteArray Read()
    {
        QFile file(Setting);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    static bool Write(const QByteArray &value)
    {
        QFile file(Setting);
        return file.open(QIODevice::WriteOnly) && file.write(value + '\n') == value.size() + 1
               && file.flush();
    }

    QByteArray m_saved;
    bool m_allowed = false;
};

} // namespace

// The settings file lies at home/.config/Quorvellia/prefs.txt. Each case
// lays out links on the way to it and runs as a user: it makes the settings
// folder where none shows yet, writes the file, and reads it. Where the way
// is not trusted none is done, and nothing appears where the links lead.
TEST(TrustedPath, FolderLinksAreFollowedOnlyWhenRootsOrTheEffectiveUsers)
{
    if (::geteuid() != Root)
        GTEST_SKIP() << "giving links to other users takes root";
    const struct
    {
        const char *name;
        uid_t user; // who runs
        uid_t folders; // the owner of the folders
        const char *config; // .config: a folder, or a link to "elsewhere"
        uid_t configOwner;
        const char *quorvellia; // Quorvellia: none yet, or a link to "target"
        uid_t quorvelliaOwner;
        const char *settings; // where the settings folder truly is
        bool trusted;
    } cases[] = {
        {"no link", Root, Root, nullptr, 0, nullptr, 0, ".config/Quorvellia", true},
        {"the user's link at the settings folder", Root, Root, nullptr, 0, "target", Root, "target",
         true},
        {"another user's link at the settings folder", Root, Other, nullptr, 0, "target", Other,
         "target", false},
        {"another user's link higher up", Root, Other, "elsewhere", Other, nullptr, 0,
         "elsewhere/Quorvellia", false},
        {"root's link higher up, run by another user", Nobody, Nobody, "elsewhere", Root, nullptr,
         0, "elsewhere/Quorvellia", true},
        {"another user's link higher up, run by another user", Nobody, Nobody, "elsewhere", Other,
         nullptr, 0, "elsewhere/Quorvellia", false},
        {"root's link at the settings folder, run by another user", Nobody, Nobody, nullptr, 0,
         "target", Root, "target", true},
        {"the user's link to a way through another user's link", Root, Root, nullptr, 0,
         "via/target", Root, "target", false},
    };
    for (const auto &c : cases) {
        QTemporaryDir temp;
        const QString top = temp.path();
        ASSERT_EQ(::chmod(Native(top).constData(), 0755), 0);
        const QString home = top + "/home";
        MakeFolder(home, c.folders);
        // The folders that links lead to, and "via", another user's link to top.
        MakeFolder(top + "/elsewhere", c.folders);
        MakeLink(top + "/via", top, Other);
        if (c.config)
            MakeLink(home + "/.config", top + "/" + c.config, c.configOwner);
        else
            MakeFolder(home + "/.config", c.folders);
        if (c.quorvellia)
            MakeLink(home + "/.config/Quorvellia", top + "/" + c.quorvellia, c.quorvelliaOwner);
        const QString settings
            = (QString(c.settings).startsWith(".config") ? home : top) + "/" + c.settings;
        const QString path = home + "/.config/Quorvellia/prefs.txt";

        // As at start-up: the settings folder is made where none shows.
        if (c.quorvellia)
            MakeFolder(settings, c.folders);
        int code = 0;
        if (!QFileInfo::exists(home + "/.config/Quorvellia")) {
            bool made = false;
            AsUser(c.user, [&] {
                fw::FolderItem folder(home + "/.config/Quorvellia");
                made = folder.createAsFolder();
                code = folder.lastErrorCode();
            });
            EXPECT_EQ(made, c.trusted) << c.name;
            if (!c.trusted) {
                EXPECT_EQ(code, fw::FileAccessDenied) << c.name;
                EXPECT_FALSE(QFileInfo::exists(settings)) << c.name << ": nothing made";
                // Made all the same, for the write to find.
                MakeFolder(settings, c.folders);
            }
        }
        ASSERT_TRUE(QFileInfo(settings).isDir()) << c.name;

        bool written = false;
        AsUser(c.user, [&] {
            fw::FolderItem file(path);
            try {
                auto out = fw::TextOutputStream::Create(file);
                out->WriteLine("new");
                out->Close();
                written = true;
            } catch (const fw::IOException &e) {
                code = e.code();
            }
        });

        EXPECT_EQ(written, c.trusted) << c.name;
        if (c.trusted) {
            EXPECT_EQ(Entries(settings), QStringList {"prefs.txt"}) << c.name;
        } else {
            EXPECT_EQ(code, fw::FileAccessDenied) << c.name;
            EXPECT_EQ(Entries(settings), QStringList {}) << c.name << ": nothing written";
            // A file there all the same, for the read to find.
            QFile theirs(settings + "/prefs.txt");
            ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
            theirs.write("theirs\n");
            theirs.close();
            Own(settings + "/prefs.txt", c.folders);
        }

        // Reading goes the same way as writing, or not at all.
        QString read;
        code = 0;
        AsUser(c.user, [&] {
            fw::FolderItem file(path);
            try {
                read = fw::TextInputStream::Open(file)->ReadLine();
            } catch (const fw::IOException &e) {
                code = e.code();
            }
        });
        EXPECT_EQ(read.toStdString(), c.trusted ? "new" : "") << c.name;
        EXPECT_EQ(code, c.trusted ? 0 : fw::FileAccessDenied) << c.name;
    }
}

// Keeping a file that could not be read aside obeys the rule of a write: it
// keeps only what a write may replace, and moves only the user's own entry.
// Anything else is not touched: no second name, no copy, no move.
TEST(TrustedPath, ABackupKeepsOnlyWhatAWriteMayReplace)
{
    if (::geteuid() != Root)
        GTEST_SKIP() << "giving files to other users takes root";
    enum Shape { File, LinkToFile, Fifo, LinkToDevice };
    const struct
    {
        const char *name;
        Shape shape;
        uid_t entryOwner; // the entry at the path
        uid_t fileOwner; // the file a link leads to
        mode_t mode;
        bool kept;
    } cases[] = {
        {"the user's file", File, Root, Root, 0644, true},
        {"the user's read-only file", File, Root, Root, 0444, false},
        {"the user's file its owner may not read", File, Root, Root, 0200, false},
        {"another user's file", File, Other, Other, 0666, false},
        {"the user's link to the user's file", LinkToFile, Root, Root, 0644, true},
        {"another user's link to a private file of the user's", LinkToFile, Other, Root, 0644,
         false},
        {"the user's link to another user's file", LinkToFile, Root, Other, 0666, false},
        {"the user's FIFO", Fifo, Root, Root, 0600, true},
        {"another user's FIFO", Fifo, Other, Other, 0666, false},
        {"the user's link to a device", LinkToDevice, Root, Root, 0, true},
        {"another user's link to a device", LinkToDevice, Other, Root, 0, false},
    };
    for (const auto &c : cases) {
        QTemporaryDir temp;
        const QString settings = temp.path() + "/settings";
        MakeFolder(settings, Other);
        // The private file: in a folder that only its owner may enter.
        const QString privateFolder = temp.path() + "/private";
        ASSERT_TRUE(QDir().mkpath(privateFolder));
        ASSERT_EQ(::chmod(Native(privateFolder).constData(), 0700), 0);
        const QString target = privateFolder + "/secret.txt";
        const QString path = settings + "/prefs.txt";
        const QString end = c.shape == LinkToFile ? target : path;
        if (c.shape == File || c.shape == LinkToFile) {
            QFile file(end);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("secret\n");
            file.close();
            ASSERT_EQ(::chmod(Native(end).constData(), c.mode), 0);
            Own(end, c.fileOwner);
        }
        if (c.shape == LinkToFile)
            MakeLink(path, target, c.entryOwner);
        if (c.shape == LinkToDevice)
            MakeLink(path, "/dev/zero", c.entryOwner);
        if (c.shape == Fifo) {
            ASSERT_EQ(::mkfifo(Native(path).constData(), c.mode), 0);
            Own(path, c.entryOwner);
        }
        struct stat before;
        ASSERT_EQ(::lstat(Native(path).constData(), &before), 0);

        fw::FolderItem file(path);
        EXPECT_EQ(fw::KeepBackup(file, "prefs.txt.bak"), c.kept) << c.name;

        const QString backup = settings + "/prefs.txt.bak";
        struct stat after;
        if (!c.kept) {
            EXPECT_EQ(file.lastErrorCode(), fw::FileAccessDenied) << c.name;
            EXPECT_EQ(Entries(settings), QStringList {"prefs.txt"}) << c.name << ": nothing made";
            ASSERT_EQ(::lstat(Native(path).constData(), &after), 0) << c.name;
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": nothing moved";
        } else if (c.shape == File || c.shape == LinkToFile) {
            QFile kept(backup);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(kept.readAll(), "secret\n") << c.name;
            EXPECT_TRUE(QFileInfo(path).isFile()) << c.name << ": the path stays";
        } else {
            EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << c.name;
            ASSERT_EQ(::lstat(Native(backup).constData(), &after), 0) << c.name;
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": moved";
        }
        if (c.shape == LinkToFile) {
            ASSERT_EQ(::stat(Native(target).constData(), &after), 0);
            EXPECT_EQ(after.st_nlink, c.kept ? 2u : 1u) << c.name;
        }
    }
}

// Where the system lets users give files of others a second name
// (fs.protected_hardlinks set to 0, which Debian does not do), a user can
// hard-link a link of root's into their settings folder, as the settings file
// or as Quorvellia: a link owned by root in a folder of the user's. Root
// trusts it no more than any link with a second name: no read, no write, no
// backup, and root's file stays as it was.
TEST(TrustedPath, NoLinkOrFileWithASecondNameIsTrusted)
{
    if (::geteuid() != Root)
        GTEST_SKIP() << "a link or a file of root's takes root";
    enum Second { LinkAtFile, LinkAtFolder, FileAtFile };
    for (const Second second : {LinkAtFile, LinkAtFolder, FileAtFile}) {
        const bool atFolder = second == LinkAtFolder;
        const char *name = second == LinkAtFile     ? "a link at the settings file"
                           : second == LinkAtFolder ? "a link at the settings folder"
                                                    : "a file at the settings file";
        QTemporaryDir temp;
        const QString top = temp.path();
        ASSERT_EQ(::chmod(Native(top).constData(), 0755), 0);
        // Root's settings, which others may not read, and root's link to
        // them in a folder that others may enter. Another user may hard-link
        // the file itself only where they may pass through its folder.
        const QString privateFolder = top + "/private";
        ASSERT_TRUE(QDir().mkpath(privateFolder));
        ASSERT_EQ(::chmod(Native(privateFolder).constData(), second == FileAtFile ? 0711 : 0700),
                  0);
        const QString secret = privateFolder + "/MacPrefsTumbledrake.txt";
        {
            QFile file(secret);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("root's settings\n");
        }
        ASSERT_EQ(::chmod(Native(secret).constData(), 0600), 0);
        struct stat before;
        ASSERT_EQ(::stat(Native(secret).constData(), &before), 0);
        MakeFolder(top + "/links", Root);
        const QString rootsLink = top + "/links/settings";
        MakeLink(rootsLink, atFolder ? privateFolder : secret, Root);

        const QString folder = top + "/home/.config/Quorvellia";
        MakeFolder(top + "/home", Other);
        MakeFolder(top + "/home/.config", Other);
        if (!atFolder)
            MakeFolder(folder, Other);
        const QString path = folder + "/MacPrefsTumbledrake.txt";
        const QString linked = second == FileAtFile ? secret : rootsLink;
        {
            const HardLinksOfOthersFiles allowed;
            if (!allowed.allowed())
                GTEST_SKIP() << "fs.protected_hardlinks cannot be set to 0 here, so no user can "
                                "hard-link a link or a file of root's";
            AsUser(Other, [&] {
                ASSERT_EQ(::linkat(AT_FDCWD, Native(linked).constData(), AT_FDCWD,
                                   Native(atFolder ? folder : path).constData(), 0),
                          0)
                    << name;
            });
        }
        struct stat named;
        ASSERT_EQ(::lstat(Native(atFolder ? folder : path).constData(), &named), 0);
        ASSERT_TRUE(named.st_uid == Root && named.st_nlink == 2) << name;

        fw::FolderItem file(path);
        try {
            fw::TextInputStream::Open(file);
            ADD_FAILURE() << name << ": read";
        } catch (const fw::IOException &e) {
            EXPECT_EQ(e.code(), fw::FileAccessDenied) << name;
        }
        EXPECT_FALSE(fw::KeepBackup(file, "MacPrefsTumbledrake.txt.bak")) << name;
        EXPECT_EQ(file.lastErrorCode(), fw::FileAccessDenied) << name;
        // A write through a link would reach root's file; a write in the
        // place of a second name of root's file only takes that name away.
        try {
            auto out = fw::TextOutputStream::Create(file);
            out->WriteLine("new");
            out->Close();
            EXPECT_EQ(second, FileAtFile) << name << ": written";
            QFile written(path);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(written.readAll().startsWith("new")) << name;
        } catch (const fw::IOException &e) {
            EXPECT_NE(second, FileAtFile) << name << ": not written";
            EXPECT_EQ(e.code(), fw::FileAccessDenied) << name;
        }

        struct stat after;
        ASSERT_EQ(::stat(Native(secret).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
        EXPECT_EQ(after.st_nlink, 1u) << name << ": no other name";
        QFile kept(secret);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "root's settings\n") << name;
        EXPECT_EQ(Entries(privateFolder), QStringList {"MacPrefsTumbledrake.txt"}) << name;
        if (!atFolder) {
            EXPECT_EQ(Entries(folder), QStringList {"MacPrefsTumbledrake.txt"}) << name;
        }
    }
}
