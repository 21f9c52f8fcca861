#include "framework/io/FileDescriptor.h"
#include "support/CoreFixture.h"
#include "support/EffectiveUser.h"

#include <QTemporaryDir>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// What start-up keeps, makes and writes when the preferences file cannot be
// read, or lies where another user's links lead.

namespace {

using PreferencesKeepTest = CoreFixture;

constexpr uid_t Other = 1234;
constexpr uid_t Nobody = 65534;

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Counts the times that a file is opened, by anyone, while it lives.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path)
        : m_events(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(m_events.get(), Native(path).constData(), IN_OPEN), 0);
    }

    int opens() const
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_events.get(), buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                opens += (event->mask & IN_OPEN) != 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    fw::FileDescriptor m_events;
};

} // namespace

// The game reads the settings through the links that a write would follow,
// and no others. Root runs it with a settings folder of another user's (sudo
// keeping that user's HOME), or a user with a settings folder that another
// may write; in it, the other user has put a link to a private settings file
// or to a device like /dev/zero. What the link leads to is not opened at all,
// the game says that access is denied, and once the link is gone the next
// write holds nothing of what it led to. The user's own link to a device is
// not opened either: it is moved aside. The user's own link to their settings
// is read, as ever.
TEST_F(PreferencesKeepTest, TheSettingsAreReadThroughNoLinkThatAWriteWouldRefuse)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving links to another user takes root";
    enum Target { PrivateSettings, Device };
    const struct
    {
        const char *name;
        uid_t user; // who runs the game
        uid_t linkOwner;
        Target target;
    } cases[] = {
        {"another user's link to root's private settings", 0, Other, PrivateSettings},
        {"another user's link to the user's private settings", Nobody, Other, PrivateSettings},
        {"another user's link to a device", 0, Other, Device},
        {"root's own link to a device", 0, 0, Device},
        {"the user's own link to a device", Nobody, Nobody, Device},
        {"the user's own link to the user's private settings", Nobody, Nobody, PrivateSettings},
    };
    for (const auto &c : cases) {
        // The settings folder: the user's whose HOME it is.
        const uid_t folderOwner = c.user == 0 ? Other : c.user;
        const QString folder = prefsFolder() + "/Quorvellia";
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString &path : {temp.path(), prefsFolder()})
            ASSERT_EQ(::chmod(Native(path).constData(), 0755), 0);
        for (const QString &path : {prefsFolder(), folder})
            ASSERT_EQ(::lchown(Native(path).constData(), folderOwner, folderOwner), 0);

        // The private settings of the user who runs the game, which name a
        // document, in a folder closed to others; a device like /dev/zero.
        const QString document = makeDocument("Secret/plans.bef");
        const QString privateFolder = temp.path() + "/private";
        ASSERT_TRUE(QDir().mkpath(privateFolder));
        const QString secret = privateFolder + "/settings.txt";
        WriteFile(secret, (Prefs({document}).join('\n') + '\n').toUtf8());
        const QByteArray secretContent = ReadFile(secret);
        for (const QString &path : {privateFolder, secret}) {
            ASSERT_EQ(::chmod(Native(path).constData(), path == secret ? 0600 : 0700), 0);
            ASSERT_EQ(::lchown(Native(path).constData(), c.user, c.user), 0);
        }
        const QString device = temp.path() + "/zero";
        ASSERT_EQ(::mknod(Native(device).constData(), S_IFCHR | 0666, ::makedev(1, 5)), 0);
        const QString target = c.target == Device ? device : secret;
        ASSERT_TRUE(QFile::link(target, prefsFile()));
        ASSERT_EQ(::lchown(Native(prefsFile()).constData(), c.linkOwner, c.linkOwner), 0);
        const bool trusted = c.linkOwner == c.user;
        const OpenWatch watch(target);

        AsUser(c.user, [&] { openApp(); });

        EXPECT_EQ(watch.opens(), trusted && c.target == PrivateSettings ? 1 : 0) << c.name;
        QStringList shown;
        for (const auto &box : boxes.shown)
            shown << box.text;
        QStringList expected;
        if (!trusted) {
            expected = QStringList {"MacPrefsTumbledrake.txt. Fehler beim Lesen.",
                                    "MacPrefsTumbledrake.txt\nZugriff verweigert."};
        } else if (c.target == Device) {
            expected = QStringList {"MacPrefsTumbledrake.txt. Fehler beim Lesen."};
        }
        EXPECT_EQ(shown.join(" | ").toStdString(), expected.join(" | ").toStdString()) << c.name;
        EXPECT_EQ(RecentRows().size(), trusted && c.target == PrivateSettings ? 1 : 0) << c.name;
        if (!trusted) {
            EXPECT_EQ(Entries(folder), QStringList {"MacPrefsTumbledrake.txt"})
                << c.name << ": nothing written over it";
        } else if (c.target == Device) {
            EXPECT_TRUE(QFileInfo(prefsFile() + ".bak").isSymLink()) << c.name << ": moved aside";
        }

        // The link goes, and the next write makes a new file in its place.
        if (QFileInfo(prefsFile()).isSymLink()) {
            ASSERT_TRUE(QFile::remove(prefsFile()));
        }
        bool written = false;
        AsUser(c.user, [&] { written = App::instance().WritePreferences(); });
        EXPECT_TRUE(written) << c.name;
        EXPECT_EQ(prefsBytes().contains(Native(document)), trusted && c.target == PrivateSettings)
            << c.name << ": what the link led to, in the user's settings folder";
        EXPECT_EQ(ReadFile(secret), secretContent) << c.name;
        EXPECT_EQ(Entries(privateFolder), QStringList {"settings.txt"}) << c.name;

        restart();
        boxes.shown.clear();
        for (const QString &path : {folder, privateFolder, temp.path() + "/docs"})
            QDir(path).removeRecursively();
        QFile::remove(device);
    }
}

// Root runs the game with a settings folder of another user's (sudo keeping
// that user's HOME), who has made the settings file a link to a file of
// root's, too large to be read, in a folder closed to others. The file is
// neither kept beside (which would give that user a name for it) nor
// written through.
TEST_F(PreferencesKeepTest, AnotherUsersLinkToAPrivateFileIsNeitherKeptNorWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to another user takes root";
    const QString privateFolder = temp.path() + "/private";
    ASSERT_TRUE(QDir().mkpath(privateFolder));
    ASSERT_EQ(::chmod(Native(privateFolder).constData(), 0700), 0);
    const QString secret = privateFolder + "/secret.log";
    const QByteArray content((1 << 20) + 1, 's');
    WriteFile(secret, content);
    ASSERT_EQ(::chmod(Native(secret).constData(), 0644), 0);

    const QString folder = prefsFolder() + "/Quorvellia";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(secret, prefsFile()));
    for (const QString &path : {prefsFolder(), folder, prefsFile()})
        ASSERT_EQ(::lchown(Native(path).constData(), Other, Other), 0);

    openApp();

    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt. Fehler beim Lesen.");
    EXPECT_EQ(boxes.shown[1].text, "MacPrefsTumbledrake.txt\nZugriff verweigert.");
    EXPECT_EQ(Entries(folder), QStringList {"MacPrefsTumbledrake.txt"}) << "no backup, nothing new";
    struct stat info;
    ASSERT_EQ(::stat(Native(secret).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 1u) << "no second name";
    EXPECT_EQ(ReadFile(secret), content);
}

// A link of another user's on the way to the settings folder is not followed,
// neither to make the folder nor to write the file; root's own links are.
TEST_F(PreferencesKeepTest, OnlyTrustedFolderLinksLeadToTheSettingsFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving links to another user takes root";
    const struct
    {
        const char *name;
        bool atSettingsFolder; // the link is Quorvellia, or the folder above it
        uid_t owner;
        bool folderThere; // the settings folder exists where the link leads
    } cases[] = {
        {"another user's link at the settings folder", true, Other, true},
        {"another user's link higher up, to a settings folder", false, Other, true},
        {"another user's link higher up, to no settings folder", false, Other, false},
        {"root's link higher up", false, 0, false},
    };
    for (const auto &c : cases) {
        // Where the link leads: a folder of root's.
        const QString target = temp.path() + "/target";
        ASSERT_TRUE(QDir().mkpath(target));
        const QString link = c.atSettingsFolder ? prefsFolder() + "/Quorvellia" : prefsFolder();
        const QString settings = c.atSettingsFolder ? target : target + "/Quorvellia";
        if (c.folderThere) {
            ASSERT_TRUE(QDir().mkpath(settings));
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_EQ(::lchown(Native(link).constData(), c.owner, c.owner), 0);

        openApp();

        if (c.owner == 0) {
            EXPECT_TRUE(boxes.shown.empty()) << c.name;
            EXPECT_EQ(Entries(settings), QStringList {"MacPrefsTumbledrake.txt"}) << c.name;
        } else {
            EXPECT_EQ(boxes.shown.size(), 1u) << c.name << ": the failure is told";
            EXPECT_EQ(Entries(target),
                      QStringList(c.folderThere && !c.atSettingsFolder ? QStringList {"Quorvellia"}
                                                                       : QStringList {}))
                << c.name << ": nothing made";
            if (c.folderThere) {
                EXPECT_EQ(Entries(settings), QStringList {}) << c.name << ": nothing written";
                ASSERT_FALSE(boxes.shown.empty());
                EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt\nZugriff verweigert.")
                    << c.name;
            }
        }
        restart();
        boxes.shown.clear();
        QFile::remove(link);
        QDir(prefsFolder()).removeRecursively();
        QDir(target).removeRecursively();
    }
}

// A file whose mode lets its owner write it but not read it: it is left
// alone, as a read-only file is, so that two starts cannot put the game's own
// file in the place of the user's, first as the file and then as its backup.
TEST_F(PreferencesKeepTest, AFileItsOwnerMayNotReadOutlastsTwoStarts)
{
    writePrefs(Prefs({}));
    const QByteArray old = prefsBytes();
    ASSERT_EQ(::chmod(Native(prefsFile()).constData(), 0200), 0);

    for (int start = 1; start <= 2; ++start) {
        asOrdinaryUser([&] { openApp(); });
        restart();
    }

    ::chmod(Native(prefsFile()).constData(), 0600);
    EXPECT_TRUE(prefsBytes() == old || ReadFile(prefsFile() + ".bak") == old)
        << "the settings are kept in the file or its backup";
    EXPECT_EQ(prefsBytes(), old) << "left alone";
}

// The settings file is the user's link to a file on another file system,
// too large to be read; no second name can be made there, and the copy fails
// (as on a full disk). The older backup stays, since no new one is complete.
TEST_F(PreferencesKeepTest, AnOlderBackupStaysUntilANewOneIsComplete)
{
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tumbledrake-XXXXXX"));
    struct stat here;
    struct stat there;
    if (!elsewhere.isValid() || ::stat(Native(temp.path()).constData(), &here) != 0
        || ::stat(Native(elsewhere.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString target = elsewhere.path() + "/prefs.txt";
    QStringList lines = Prefs({});
    lines.append(QString(1 << 20, 'x'));
    WriteFile(target, (lines.join('\n') + '\n').toUtf8());
    const QByteArray content = ReadFile(target);
    QDir().mkpath(prefsFolder() + "/Quorvellia");
    ASSERT_TRUE(QFile::link(target, prefsFile()));
    WriteFile(prefsFile() + ".bak", "older settings\n");

    onAFullDisk([&] { openApp(); });

    EXPECT_EQ(boxes.shown.size(), 2u) << "the read error, then the failed backup";
    if (!boxes.shown.empty()) {
        EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt. Fehler beim Lesen.");
    }
    EXPECT_EQ(ReadFile(prefsFile() + ".bak"), "older settings\n");
    EXPECT_EQ(ReadFile(target), content);
    EXPECT_EQ(Entries(prefsFolder() + "/Quorvellia"),
              QStringList({"MacPrefsTumbledrake.txt", "MacPrefsTumbledrake.txt.bak"}))
        << "no part of a copy is left";
}
