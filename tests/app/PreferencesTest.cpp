/*
 * Tests the preferences file through the whole app: openApp() reads it at start,
 * app.WritePreferences() writes it, and restart() clears the state between cases. Settings
 * collects the values the app and its globals hold after a read, and describe() turns them into
 * one string, so a single EXPECT_EQ compares all of them and prints every field on failure. The
 * cases cover recent-file rows, clamped numbers, the locale's decimal mark, an infinite length,
 * unreadable or blocked files, failed writes that must leave the old bytes, and writes through a
 * link that keep the file's mode. Error boxes are collected in boxes.shown and checked by text.
 */
#include "app/MainMenuBar.h"
#include "app/recent/OpenDocumentDialog.h"
#include "app/recent/SubMenu.h"
#include "app/recent/WRecents.h"
#include "app/texts/AppTextsModule.h"
#include "dialogs/PrefsDlg.h"
#include "game/MW.h"
#include "support/CoreFixture.h"
#include "update/UpdateModule.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PreferencesTest = CoreFixture;

// The defaults are the values the app holds after reading a file made by Prefs without overrides;
// each case changes only the fields that differ.
struct Settings
{
    double longueur = 250.5;
    int unit = 1;
    int language = 1;
    bool automatic = false;
    int orientation = 2;
    int top = 340;
    int left = -12;
    QStringList rows;
    int storedIndex = 4;
    bool checkAtStart = true;
    int rabbits = 20;

    std::string describe() const
    {
        return QStringLiteral("length %1, unit %2, language %3, automatic %4, orientation %5, "
                              "top %6, left %7, rows [%8], index %9, check %10, rabbits %11")
            .arg(longueur)
            .arg(unit)
            .arg(language)
            .arg(automatic)
            .arg(orientation)
            .arg(top)
            .arg(left)
            .arg(rows.join(" | "))
            .arg(storedIndex)
            .arg(checkAtStart)
            .arg(rabbits)
            .toStdString();
    }
};

// Reads the fields from the app object and from the globals the preferences fill; rabbits comes
// from MW's NbrPictures.
Settings Current(const App &app)
{
    Settings s;
    s.longueur = app.Longueur;
    s.unit = app.Unit;
    s.language = AppLanguage;
    s.automatic = LanguageIsAutomatic;
    s.orientation = app.Orientation;
    s.top = OldMWTop;
    s.left = OldMWLeft;
    s.rows = RecentRows();
    s.storedIndex = RecentStoredIndex;
    s.checkAtStart = CheckAtStart;
    s.rabbits = MW::instance().NbrPictures;
    return s;
}

} // namespace

TEST_F(PreferencesTest, StartUpReadsTheFileIntoTheApplication)
{
    const QString plan = makeDocument("Jobs/plan.bef");
    const QString may = makeDocument("Bills/may.ref");
    // Its key differs from plan's only in letter case, and it is listed second, so it is dropped
    // as a duplicate.
    const QString planAgain = makeDocument("Old/Jobs/PLAN.bef");
    // This file is never created, so its entry must vanish on reading.
    const QString gone = temp.path() + "/docs/Gone/old.bef";
    const QString planRow = "Jobs:plan.bef=" + plan;
    const QString mayRow = "Bills:may.ref=" + may;

    // Starts from the default Settings and applies one case's change, so each case lists only what
    // it alters.
    auto with = [](auto change) {
        Settings s;
        change(s);
        return s;
    };
    const struct
    {
        const char *name;
        QStringList lines;
        QStringList system;
        Settings expected;
    } cases[] = {
        {"two files, sorted by key", Prefs({plan, may}), {"de"}, with([&](Settings &s) {
             // A row is "folder:name=path"; "Bills:may.ref" sorts before "Jobs:plan.bef", even
             // though plan was listed first.
             s.rows = {mayRow, planRow};
         })},
        {"a vanished file is dropped", Prefs({plan, gone}), {"de"}, with([&](Settings &s) {
             s.rows = {planRow};
             // Dropping a vanished file also sets the stored index to -1.
             s.storedIndex = -1;
         })},
        {"no recent files", Prefs({}), {"de"}, with([](Settings &s) { s.storedIndex = -1; })},
        {"the same key twice keeps the first",
         Prefs({plan, planAgain}),
         {"de"},
         with([&](Settings &s) { s.rows = {planRow}; })},
        {"a count beyond the end of the file",
         [&] {
             QStringList lines = Prefs({plan}).mid(0, 16);
             lines[14] = "3";
             return lines;
         }(),
         {"de"},
         with([&](Settings &s) {
             s.rows = {planRow};
             s.storedIndex = -1;
             // With the lines after the paths missing, CheckAtStart reads as false and the rabbit
             // count is raised to 8.
             s.checkAtStart = false;
             s.rabbits = 8;
         })},
        {"a top edge under 100 and no rabbits",
         Prefs({plan}, "0", "0", "22"),
         {"de"},
         with([&](Settings &s) {
             // Prefs' extra arguments here give a rabbit count of 0 and a top edge of 22: the top
             // is raised to 100 and the count to 8.
             s.rows = {planRow};
             s.top = 100;
             s.rabbits = 8;
         })},
        {"a thousand rabbits", Prefs({plan}, "0", "1000"), {"de"}, with([&](Settings &s) {
             s.rows = {planRow};
             // 1000 rabbits are lowered to 25.
             s.rabbits = 25;
         })},
        {"the automatic language", Prefs({plan}, "1"), {"de"}, with([&](Settings &s) {
             s.rows = {planRow};
             // With the automatic flag set, the system language "de" selects language 2.
             s.language = 2;
             s.automatic = true;
         })},
        {"the automatic language of an unknown system language",
         Prefs({plan}, "1"),
         {"ja"},
         with([&](Settings &s) {
             s.rows = {planRow};
             // An unknown system language such as "ja" selects language 0.
             s.language = 0;
             s.automatic = true;
         })},
        {"an empty file", {}, {"de"}, with([](Settings &s) {
             // An empty file gives zeros, a top edge raised to 100, no stored index, automatic
             // language and 15 rabbits.
             s = {0.0, 0, 0, true, 0, 100, 0, {}, -1, false, 15};
         })},
    };
    for (const auto &c : cases) {
        writePrefs(c.lines);
        const QByteArray before = prefsBytes();
        // Overrides the system language list for one case only; the override ends when system goes
        // out of scope.
        const fw::ScopedOverride system(SystemLanguagesSeam, c.system);
        App &app = openApp();
        EXPECT_EQ(Current(app).describe(), c.expected.describe()) << c.name;
        // Start-up must not rewrite a file it could read; the bytes are compared before and after.
        EXPECT_EQ(prefsBytes(), before) << c.name << ": reading writes nothing";
        EXPECT_TRUE(boxes.shown.empty()) << c.name;
        restart();
    }
}

TEST_F(PreferencesTest, AFirstRunWritesTheDefaults)
{
    // No file exists before this start, so the app writes the defaults.
    App &app = openApp();
    const QStringList expected = {
        "PrefsVersion",
        "5",
        "Ref Length",
        "135.00000",
        "Units",
        "0",
        "Langage",
        "2",
        "Orientation",
        "1",
        "Old MW position",
        "20",
        "0",
        "NbrRecents",
        "0",
        "-1",
        "CheckAtStart",
        "false",
        "1",
        "NbrPictures",
        "15",
    };
    EXPECT_EQ(prefsLines(), expected);
    // The last line ends with a newline.
    EXPECT_TRUE(prefsBytes().endsWith("15\n"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(app.PrefFile, prefsFile());
    // After a finished write the file is no longer marked in use.
    EXPECT_FALSE(app.PreferencesFileInUse);
}

TEST_F(PreferencesTest, WhatIsWrittenReadsBackUnderEitherLocale)
{
    const QString plan = makeDocument("Jobs/plan.bef");
    const QString may = makeDocument("Bills/may&june.ref");
    const struct
    {
        QLocale locale;
        const char *length;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "187.25000"},
        {QLocale(QLocale::French, QLocale::France), "187,25000"},
    };
    for (const auto &c : cases) {
        App &app = openApp();
        // The default locale is set after openApp(), so only the write below uses it.
        QLocale::setDefault(c.locale);
        app.Longueur = 187.25;
        app.Unit = 1;
        app.Orientation = 2;
        AppLanguage = 1;
        LanguageIsAutomatic = false;
        CheckAtStart = true;
        MW::instance().NbrPictures = 11;
        AddRecentFile(fw::FolderItem(plan));
        AddRecentFile(fw::FolderItem(may));
        RecentStoredIndex = 1;
        ASSERT_TRUE(app.WritePreferences());
        EXPECT_EQ(prefsLines().value(3), c.length);
        const Settings written = Current(app);

        restart();
        // The read must run under the same default locale as the write, so it is set again before
        // the app reopens.
        QLocale::setDefault(c.locale);
        App &again = openApp();
        Settings read = Current(again);
        EXPECT_EQ(read.describe(), [&] {
            Settings s = written;
            // A top edge under 100 is raised to 100 on reading, so the expected values take that
            // into account.
            s.top = std::max(100, s.top);
            return s.describe();
        }()) << c.locale.name().toStdString();
        restart();
    }
}

// A length too large for a double reads as an infinity: it must neither stay
// in force nor reach the file, where the next start could not read it back.
TEST_F(PreferencesTest, AnEndlessReferenceLengthKeepsTheDefaultThroughARoundTrip)
{
    for (const char *length : {"1e400", "-1e400"}) {
        QStringList lines = Prefs({});
        lines[3] = length;
        writePrefs(lines);
        App &app = openApp();
        // An infinite length is rejected and the default 135 is kept.
        EXPECT_EQ(app.Longueur, 135.0) << length;
        EXPECT_EQ(app.Unit, 1) << length << ": the rest of the file is read";

        // The rewritten file must carry the finite default, so the next start can read it.
        ASSERT_TRUE(app.WritePreferences());
        EXPECT_EQ(prefsLines().value(3), "135.00000") << length;
        restart();
        EXPECT_EQ(openApp().Longueur, 135.0) << length;
        restart();
    }
}

TEST_F(PreferencesTest, AnUnreadableFileIsReportedKeptBesideAndWrittenAnew)
{
    // A folder where the file should be: it exists, but reading it fails.
    QDir().mkpath(prefsFile());
    App &app = openApp();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt. Fehler beim Lesen.");
    // The box's button and title values match those of the failed-write test.
    EXPECT_EQ(boxes.shown[0].buttons, 48);
    EXPECT_EQ(boxes.shown[0].title, "Warnung !");
    // The folder itself is moved aside as the backup, so the new file can be written under the old
    // name.
    EXPECT_TRUE(QFileInfo(prefsFile() + ".bak").isDir()) << "the unreadable file is kept";
    EXPECT_EQ(prefsLines().value(0), "PrefsVersion") << "and a new one written";
    EXPECT_FALSE(app.PreferencesFileInUse);
}

// Too large to be read, and read-only: it is not written over, even by root.
TEST_F(PreferencesTest, AnUnreadableReadOnlyFileIsNotWrittenOver)
{
    // A readable file is written first, then over one mebibyte is appended, which makes it too
    // large to read.
    writePrefs(Prefs({}));
    {
        QFile file(prefsFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(1 << 20, 'x'));
    }
    const QByteArray old = prefsBytes();
    ASSERT_EQ(::chmod(QFile::encodeName(prefsFile()).constData(), 0444), 0);
    openApp();

    // The read fails first; the write then fails because the file is read-only.
    ASSERT_EQ(boxes.shown.size(), 2u) << "the read error, then the refused write";
    EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt. Fehler beim Lesen.");
    EXPECT_EQ(boxes.shown[1].text, "MacPrefsTumbledrake.txt\nZugriff verweigert.");
    EXPECT_EQ(prefsBytes(), old);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(prefsFile()).constData(), &info), 0);
    // The mode must still be 0444, so the file was neither replaced nor changed.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST_F(PreferencesTest, AFileBehindAnotherErrorIsReportedAndNotWritten)
{
    // A file where the preferences folder should be.
    QFile blocker(prefsFolder() + "/Quorvellia");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openApp();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt\nDas Ziel ist nicht vorhanden.");
    EXPECT_EQ(boxes.shown[0].title, "Warnung !");
    // The blocking file stays as it is; the app neither removes nor replaces it.
    EXPECT_TRUE(QFileInfo(prefsFolder() + "/Quorvellia").isFile());
}

TEST_F(PreferencesTest, AFailedWriteReportsAccessDeniedAndLeavesTheOldFile)
{
    // Writes a file with one recent entry, so there are known old bytes to compare against.
    App &app = openApp();
    AddRecentFile(fw::FolderItem(makeDocument("Jobs/plan.bef")));
    ASSERT_TRUE(app.WritePreferences());
    const QByteArray old = prefsBytes();
    boxes.shown.clear();

    // A read-only folder, and then a read-only file in a folder that is not.
    const QString folder = prefsFolder() + "/Quorvellia";
    // Checks a read-only folder first, then a read-only file inside a writable folder.
    for (const QString &readOnly : {folder, prefsFile()}) {
        bool written = true;
        // The change runs as an ordinary user, since root ignores these modes; the mode is
        // restored before leaving, so the next case and the cleanup can write.
        asOrdinaryUser([&] {
            ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
            // Changing the count gives the refused write new content, so unchanged bytes prove
            // nothing was written.
            MW::instance().NbrPictures = 9;
            written = app.WritePreferences();
            ::chmod(QFile::encodeName(readOnly).constData(), readOnly == folder ? 0755 : 0644);
        });

        EXPECT_FALSE(written);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt\nZugriff verweigert.");
        EXPECT_EQ(boxes.shown[0].buttons, 48);
        EXPECT_EQ(boxes.shown[0].title, "Warnung !");
        EXPECT_EQ(prefsBytes(), old) << "the old file stays byte for byte";
        // Only the preferences file may remain; a temporary file left by the failed write would
        // show up here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList {"MacPrefsTumbledrake.txt"})
            << "no temporary file is left";
        EXPECT_FALSE(app.PreferencesFileInUse);
        boxes.shown.clear();
    }
}

// A preferences file that the user set up: kept private, or linked from a
// folder of dotfiles.
TEST_F(PreferencesTest, AWriteGoesThroughALinkAndKeepsTheFilesMode)
{
    App &app = openApp();
    const QString dotfile = temp.path() + "/dotfiles/tumbledrake.txt";
    QDir().mkpath(temp.path() + "/dotfiles");
    // umask can only be read by setting it, so it is set to 0 and at once set back; the mask gives
    // the mode a new file should get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const struct
    {
        const char *name;
        bool link;
        std::optional<mode_t> mode;
    } cases[] = {
        {"a private file", false, 0600},
        {"a link to a private file", true, 0600},
        {"a link to a file the group may read", true, 0640},
        {"a link to a file still to be made", true, std::nullopt},
        {"no file yet", false, std::nullopt},
    };
    int rabbits = 8;
    for (const auto &c : cases) {
        QFile::remove(prefsFile());
        QFile::remove(dotfile);
        // With a link, the file to check is the dotfile the link points to, not the link.
        const QString target = c.link ? dotfile : prefsFile();
        if (c.mode) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old\n");
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), *c.mode), 0);
        }
        if (c.link) {
            ASSERT_TRUE(QFile::link(dotfile, prefsFile()));
        }

        MW::instance().NbrPictures = ++rabbits;
        ASSERT_TRUE(app.WritePreferences()) << c.name;

        // The write must go through the link and leave it a link, rather than putting a plain file
        // in its place.
        EXPECT_EQ(QFileInfo(prefsFile()).isSymLink(), c.link) << c.name;
        EXPECT_EQ(prefsLines().value(20), QString::number(rabbits)) << c.name;
        struct stat written;
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &written), 0) << c.name;
        // An existing file keeps its mode; a new one gets 0666 with the umask applied.
        EXPECT_EQ(written.st_mode & 07777, c.mode.value_or(0666 & ~mask)) << c.name;
        EXPECT_TRUE(boxes.shown.empty()) << c.name;
    }
}

// The file cannot be read (it is too large), and then the disk is full: the
// file stays under its name until a new one is complete.
TEST_F(PreferencesTest, AnUnreadableFileStaysUnderItsNameWhenTheNewOneCannotBeWritten)
{
    QStringList lines = Prefs({});
    // One added line of over one mebibyte makes the file too large to read.
    lines.append(QString(1 << 20, 'x'));
    writePrefs(lines);
    const QByteArray old = prefsBytes();

    // Runs as an ordinary user with the disk full, so the new file cannot be written.
    asOrdinaryUser([&] { onAFullDisk([&] { openApp(); }); });

    ASSERT_EQ(boxes.shown.size(), 2u) << "the read error, then the failed write";
    EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt. Fehler beim Lesen.");
    // The old file stays under its name, since no complete new file replaced it.
    EXPECT_EQ(prefsBytes(), old) << "the old file stays under its name";
    QFile backup(prefsFile() + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // A backup with the same bytes exists next to it as well.
    EXPECT_EQ(backup.readAll(), old) << "and is kept beside it";
}
