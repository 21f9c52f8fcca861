/*
 * Helpers for the core tests. They read the recent rows from the list, build preference-file lines
 * in file order, and run code either as an ordinary user or under a tiny file-size limit.
 */
#include "support/CoreFixture.h"

#include "framework/widgets/ListBox.h"
#include "support/EffectiveUser.h"

#include <QDirIterator>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

QStringList RecentRows()
{
    QStringList rows;
    const fw::ListBox &list = Recents();
    for (int row = 0; row < list.RowCount(); ++row)
        rows << list.Cell(row, 0) + '=' + list.Cell(row, 1);
    return rows;
}

QStringList Prefs(const QStringList &paths, const QString &flag, const QString &rabbits,
                  const QString &top, const QString &count)
{
    // The paths go right after the count line, followed by a fixed tail. An empty count writes the
    // number of paths given.
    return QStringList {"PrefsVersion",
                        "5",
                        "Ref Length",
                        "250.50000",
                        "Units",
                        "1",
                        "Langage",
                        "1",
                        "Orientation",
                        "2",
                        "Old MW position",
                        top,
                        "-12",
                        "NbrRecents",
                        count.isEmpty() ? QString::number(paths.size()) : count}
           + paths + QStringList {"4", "CheckAtStart", "true", flag, "NbrPictures", rabbits};
}

void CoreFixture::asOrdinaryUser(const std::function<void()> &what)
{
    // As root, the temporary and preferences folders get mode 0755 so the user nobody can enter
    // them, and the Quorvellia folder with all it holds is handed to nobody. lchown changes links
    // themselves, not their targets.
    const bool root = ::geteuid() == 0;
    constexpr uid_t nobody = 65534;
    if (root) {
        for (const QString &path : {temp.path(), prefsFolder()})
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        const QString folder = prefsFolder() + "/Quorvellia";
        QStringList owned {folder};
        QDirIterator inside(folder,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (inside.hasNext())
            owned << inside.next();
        for (const QString &path : owned)
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), nobody, nobody), 0);
    }
    // A run that is not root keeps its own effective user id.
    AsUser(root ? nobody : ::geteuid(), what);
}

void CoreFixture::onAFullDisk(const std::function<void()> &what)
{
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so a write past the limit fails with an error instead of ending the test
    // process.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit is 8 bytes and the hard limit is kept, so the saved limits can be restored
    // afterwards.
    const rlimit full {8, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    what();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
}
