#include "support/CoreFixture.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// What start-up keeps, makes and writes when the preferences file cannot be
// read, or lies where another user's links lead.

namespace {

using PreferencesKeepTest = CoreFixture;

constexpr uid_t Other = 1234;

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

} // namespace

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
