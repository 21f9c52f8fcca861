/*
 * Records what the software-update framework reports to TSUUpdater. Each overridden handler passes
 * a fixed event name, and the valid-update handler also passes three fields of the item. All of
 * them go through log, which writes each message to the debug log and adds it, shortened, as a row
 * of the event log's list.
 */
#include "update/TSUUpdater.h"

#include "controls/VersionCheck.h"
#include "framework/core/DebugLog.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TextControls.h"
#include "framework/widgets/ListBox.h"
#include "update/WEventLog.h"
#include "updateframework/feed/SUAppcastItemMBS.h"

void TSUUpdater::Event_didFindValidUpdate(const SUAppcastItemMBS &item)
{
    log(QStringLiteral("didFindValidUpdate"));
    // Each field goes on its own row, after its label, so the event log shows title, version and
    // signature one per line.
    log(QStringLiteral("Title: ") + item.Title());
    log(QStringLiteral("Version: ") + item.DisplayVersionString());
    log(QStringLiteral("DSA Signature: ") + item.DSASignature());
}

void TSUUpdater::Event_didFinishLoadingAppcast(const SUAppcastMBS &)
{
    log(QStringLiteral("didFinishLoadingAppcast"));
}

void TSUUpdater::Event_updaterDidNotFindUpdate()
{
    log(QStringLiteral("updaterDidNotFindUpdate"));
}

void TSUUpdater::Event_willInstallUpdate(const SUAppcastItemMBS &)
{
    log(QStringLiteral("willInstallUpdate"));
}

void TSUUpdater::CheckVersion()
{
    CheckComponentVersion(QStringLiteral("2.0.0"), QStringLiteral("2.0.0"),
                          QStringLiteral("TSUUpdater version: ("));
}

void TSUUpdater::log(const QString &msg)
{
    fw::DebugLog(msg);
    // The list measures its rows, shown or not.
    fw::Deref(WEventLog::instance().List(), "WEventLog.List")
        .AddRow(fw::Shortened(msg, fw::MaxLineLength));
}
