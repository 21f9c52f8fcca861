#pragma once

#include "updateframework/SUUpdaterMBS.h"

#include <QString>

// The program's updater: it records each notification of the software-update
// framework as lines of the debug log and rows of the event log.
class TSUUpdater : public SUUpdaterMBS
{
public:
    // "didFindValidUpdate", then the update's title, version and signature.
    void Event_didFindValidUpdate(const SUAppcastItemMBS &item) override;
    // "didFinishLoadingAppcast"; the feed itself is not read.
    void Event_didFinishLoadingAppcast(const SUAppcastMBS &appcast) override;
    // "updaterDidNotFindUpdate".
    void Event_updaterDidNotFindUpdate() override;
    // "willInstallUpdate"; the item is not read.
    void Event_willInstallUpdate(const SUAppcastItemMBS &item) override;
    // The component's version self-check (2.0.0 against 2.0.0: never warns).
    virtual void CheckVersion();

private:
    // One line of the debug log, then one row at the end of the event log,
    // cut short as a window shows text from outside (fw::Shortened).
    void log(const QString &msg);
};
