#pragma once

#include "updateframework/SUUpdateDriver.h"
#include "updateframework/UpdaterConfiguration.h"
#include "updateframework/UpdaterTexts.h"
#include "updateframework/feed/FeedFetcher.h"

#include <QObject>

class SUUpdateNotifications;

// The updater's checks: fetch the feed, read it, compare its newest version
// with the program's own short version (QCoreApplication's application
// version; see Versions.h for what is compared) and report, in this order,
// that the feed was loaded and whether a newer version exists. A feed whose
// items give no version that can be read is no update information. An
// interactive check shows the checking window while it runs and then one
// answer; a failed check reports nothing to the updater but writes a line
// "didFailToCheck: <why> (<detail>)" to the debug log. It never downloads or
// installs anything.
class FeedUpdateDriver : public QObject, public SUUpdateDriver
{
    Q_OBJECT
public:
    FeedUpdateDriver(UpdaterConfiguration configuration, SUUpdateNotifications &notifications,
                     FeedFetcher::Limits limits = {});
    ~FeedUpdateDriver() override;

    // A check asked for while one runs joins it; an interactive request makes
    // the running check show its windows.
    void check(bool interactive) override;
    bool checking() const { return m_fetcher.running(); }

private:
    void onFetched(FeedFetcher::Failure failure, const QByteArray &body, const QString &detail);
    void onCancelled();
    void fail(CheckFailure why, bool interactive, const QString &detail = QString());

    UpdaterConfiguration m_configuration;
    SUUpdateNotifications &m_notifications;
    FeedFetcher m_fetcher;
    bool m_interactive = false;
};
