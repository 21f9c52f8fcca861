/*
 * Tests start-up against a preferences file that a plain read cannot handle: a FIFO, a link to
 * /dev/zero, or a padded file of exactly one mebibyte or one byte over. A second test checks
 * start-up against a file that lists thousands of recent documents twice. Each case writes the
 * file, times openApp() with ProcessorTimer, and then checks the window title, NbrPictures, any
 * message box, the ".bak" entry and the rewritten file. After each case the loop restarts the app
 * and removes the Quorvellia folder, so no case sees the files of the one before.
 */
#include "app/MainMenuBar.h"
#include "game/MW.h"
#include "support/CoreFixture.h"
#include "support/ProcessorTimer.h"

#include <QMenu>

#include <sys/stat.h>

// Start-up against preferences files that are no ordinary text file, or
// that hold many recent files.

namespace {

using PreferencesStartTest = CoreFixture;

// Joins the lines Prefs makes for the given paths, ending each with a newline, and encodes them as
// UTF-8, the form the app reads at start.
QByteArray PrefsFile(const QStringList &paths)
{
    return (Prefs(paths).join('\n') + '\n').toUtf8();
}

// Uses lstat so a link is not followed and a backup that is a link reports S_IFLNK; returns 0 when
// nothing exists at the path.
mode_t Kind(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

} // namespace

TEST_F(PreferencesStartTest, WhatIsNoPlainFileOfAtMostOneMebibyteIsUnreadable)
{
    const qint64 mebibyte = 1 << 20;
    enum Shape { Fifo, LinkToZero, OneMebibyte, Larger };
    const struct
    {
        const char *name;
        Shape shape;
        // Only the file of exactly one mebibyte is meant to be read; every other shape must take
        // the unreadable path.
        bool readable;
        mode_t kept; // what the backup is
    } cases[] = {
        {"a FIFO", Fifo, false, S_IFIFO},
        {"a link to /dev/zero", LinkToZero, false, S_IFLNK},
        {"a file of one mebibyte", OneMebibyte, true, 0},
        {"a file one byte larger", Larger, false, S_IFREG},
    };
    for (const auto &c : cases) {
        QDir().mkpath(prefsFolder() + "/Quorvellia");
        const QByteArray native = QFile::encodeName(prefsFile());
        if (c.shape == Fifo) {
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
        } else if (c.shape == LinkToZero) {
            ASSERT_TRUE(QFile::link("/dev/zero", prefsFile()));
        } else {
            // A good file, padded with lines that nothing reads.
            QByteArray content = PrefsFile({});
            // The padding makes the total exactly 1 << 20 bytes: content, then mebibyte - size - 1
            // x's, then one newline; the Larger case then adds one byte, giving 1048577.
            content += QByteArray(mebibyte - content.size() - 1, 'x') + '\n';
            if (c.shape == Larger)
                content += 'x';
            QFile file(prefsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        ProcessorTimer timer;
        App &app = openApp();
        // A read that waits on a FIFO with no writer, or keeps reading /dev/zero, would take
        // longer than this limit.
        EXPECT_LT(timer.elapsed(), 2000) << c.name;

        EXPECT_EQ(MW::instance().windowTitle(), app.AppFullName)
            << c.name << ": the Open event runs to its end";
        // 20 is the count that Prefs writes into a readable file; 15 is the default that a newly
        // written file holds, as the first-run test shows.
        EXPECT_EQ(MW::instance().NbrPictures, c.readable ? 20 : 15) << c.name;
        if (c.readable) {
            EXPECT_TRUE(boxes.shown.empty()) << c.name;
            EXPECT_FALSE(QFile::exists(prefsFile() + ".bak")) << c.name;
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
            EXPECT_EQ(boxes.shown[0].text, "MacPrefsTumbledrake.txt. Fehler beim Lesen.") << c.name;
            // The backup keeps the original's file type (FIFO, link or regular file), which a copy
            // of its bytes could not have.
            EXPECT_EQ(Kind(prefsFile() + ".bak"), c.kept) << c.name << ": kept beside";
            EXPECT_EQ(Kind(prefsFile()), mode_t(S_IFREG)) << c.name << ": and written anew";
            EXPECT_EQ(prefsLines().value(20), "15") << c.name;
        }
        restart();
        boxes.shown.clear();
        QDir(prefsFolder() + "/Quorvellia").removeRecursively();
    }
}

TEST_F(PreferencesStartTest, ThousandsOfRecentFilesAreSortedAndPutInTheMenuOnce)
{
    QStringList paths;
    // Counting down makes paths.first() plan3000 and paths.last() plan0001; padding to four digits
    // makes text order match number order.
    for (int i = 3000; i > 0; --i)
        paths << makeDocument(QStringLiteral("Jobs/plan%1.bef").arg(i, 4, 10, QLatin1Char('0')));
    QDir().mkpath(prefsFolder() + "/Quorvellia");
    QFile file(prefsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each path is written twice, 6000 entries in all, so the reader must drop duplicates.
    file.write(PrefsFile(paths + paths));
    file.close();

    ProcessorTimer timer;
    openApp();
    EXPECT_LT(timer.elapsed(), 5000);

    const QStringList rows = RecentRows();
    // The 3000 duplicates are dropped, and the rows are sorted by key, so plan0001, written last,
    // comes first.
    ASSERT_EQ(rows.size(), 3000);
    EXPECT_EQ(RecentCount, 3000);
    EXPECT_EQ(rows.first(), "Jobs:plan0001.bef=" + paths.last());
    EXPECT_EQ(rows.last(), "Jobs:plan3000.bef=" + paths.first());
    // The menu holds one action per recent file plus two more.
    EXPECT_EQ(RecentMenuItem->actions().size(), 3002);
    // Earlier builds of the submenu would still wait for the event loop to delete them.
    const QMenu *fileMenu = MainMenuBar::instance().menu("FichierMenu");
    // Only one submenu may remain a child of the file menu after it has been built.
    EXPECT_EQ(fileMenu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly).size(), 1);
}
