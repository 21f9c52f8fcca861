/*
 * Runs update checks over one FeedFetcher. check starts a fetch unless one is running, and an
 * interactive check also presents the checking window. The fetcher's finished signal reaches
 * onFetched, which hides that window. It then sends a fetch failure or unreadable feed to fail, or
 * otherwise notifies appcastLoaded and then either validUpdateFound or noUpdateFound.
 * m_interactive is the state these share: an interactive check sets it, the end of a fetch or a
 * cancellation clears it, and it alone decides whether the checking and answer windows appear.
 */
#include "updateframework/FeedUpdateDriver.h"

#include "framework/core/DebugLog.h"
#include "framework/core/Guard.h"
#include "framework/ui/WindowRegistry.h"
#include "updateframework/SUAnswerWindow.h"
#include "updateframework/SUCheckingWindow.h"
#include "updateframework/SUUpdateNotifications.h"
#include "updateframework/feed/AppcastParser.h"
#include "updateframework/feed/Versions.h"

#include <QCoreApplication>

namespace {

// Both None and Unreachable reach the fallback below. None never arrives here in practice, because
// onFetched calls this only for a failure.
CheckFailure FailureOfFetch(FeedFetcher::Failure failure)
{
    switch (failure) {
    case FeedFetcher::Failure::TimedOut:
        return CheckFailure::TimedOut;
    case FeedFetcher::Failure::NotFound:
        return CheckFailure::NotFound;
    case FeedFetcher::Failure::ServerError:
        return CheckFailure::ServerError;
    case FeedFetcher::Failure::Insecure:
        return CheckFailure::Insecure;
    case FeedFetcher::Failure::Untrusted:
        return CheckFailure::Untrusted;
    case FeedFetcher::Failure::TooLarge:
        return CheckFailure::TooLarge;
    case FeedFetcher::Failure::None:
    case FeedFetcher::Failure::Unreachable:
        break;
    }
    return CheckFailure::Unreachable;
}

// The failure as the debug log names it.
QLatin1StringView FailureName(CheckFailure why)
{
    // Unreachable breaks out to the shared fallback, which also names any value outside the listed
    // ones.
    switch (why) {
    case CheckFailure::Unreachable:
        break;
    case CheckFailure::TimedOut:
        return QLatin1StringView("timed out");
    case CheckFailure::NotFound:
        return QLatin1StringView("not found");
    case CheckFailure::ServerError:
        return QLatin1StringView("server error");
    case CheckFailure::Insecure:
        return QLatin1StringView("insecure redirect");
    case CheckFailure::Untrusted:
        return QLatin1StringView("untrusted certificate");
    case CheckFailure::TooLarge:
        return QLatin1StringView("too large");
    case CheckFailure::NotAFeed:
        return QLatin1StringView("not update information");
    }
    return QLatin1StringView("unreachable");
}

void HideCheckingWindow()
{
    // Checking for an instance first avoids creating the window just to hide it.
    if (fw::InstanceExists<SUCheckingWindow>())
        SUCheckingWindow::instance().hide();
}

} // namespace

FeedUpdateDriver::FeedUpdateDriver(UpdaterConfiguration configuration,
                                   SUUpdateNotifications &notifications, FeedFetcher::Limits limits)
    : m_configuration(std::move(configuration))
    , m_notifications(notifications)
    , m_fetcher(limits)
{
    connect(&m_fetcher, &FeedFetcher::finished, this,
            [this](FeedFetcher::Failure failure, const QByteArray &body, const QString &detail) {
                fw::Guard([&] { onFetched(failure, body, detail); });
            });
}

FeedUpdateDriver::~FeedUpdateDriver()
{
    // The window is hidden only if this driver's check is still running and showing it.
    if (checking() && m_interactive)
        HideCheckingWindow();
}

void FeedUpdateDriver::check(bool interactive)
{
    if (interactive) {
        SUCheckingWindow &window = SUCheckingWindow::instance();
        // One connection, however many checks join the running one.
        disconnect(&window, &SUCheckingWindow::cancelled, this, nullptr);
        connect(&window, &SUCheckingWindow::cancelled, this,
                fw::Guarded([this] { onCancelled(); }));
        window.present();
        // A non-interactive check that joins a running one never clears this flag, so the windows
        // stay up.
        m_interactive = true;
    }
    // Only one fetch runs at a time; a second request simply waits for the same finished signal.
    if (!checking())
        m_fetcher.start(m_configuration.feedURL);
}

void FeedUpdateDriver::onCancelled()
{
    // A cancel after the check has ended, or on a check that is not showing windows, is ignored.
    // The flag is cleared first, so any later finished report from the cancelled fetch shows no
    // answer.
    if (!m_interactive)
        return;
    m_interactive = false;
    m_fetcher.cancel();
}

void FeedUpdateDriver::onFetched(FeedFetcher::Failure failure, const QByteArray &body,
                                 const QString &detail)
{
    // The flag belongs to this fetch alone. It is cleared at once, so the next check shows windows
    // only if it asks to.
    const bool interactive = m_interactive;
    m_interactive = false;
    if (interactive)
        HideCheckingWindow();
    if (failure != FeedFetcher::Failure::None)
        return fail(FailureOfFetch(failure), interactive, detail);
    const std::optional<SUAppcastMBS> appcast = ParseAppcast(body);
    const SUAppcastItemMBS *newest = appcast ? NewestItem(*appcast) : nullptr;
    // A feed that cannot be parsed, or whose items have no readable newest version, is no update
    // information. A feed with no items is not a failure: it is reported as no update, with an
    // empty newest version.
    if (!appcast || (!newest && !appcast->Items().empty()))
        return fail(CheckFailure::NotAFeed, interactive);

    m_notifications.appcastLoaded(*appcast);
    const QString own = QCoreApplication::applicationVersion();
    // A positive comparison means the feed's newest version is later than the program's own.
    // Otherwise, including an equal version, the check reports noUpdateFound.
    if (newest && CompareVersions(newest->DisplayVersionString(), own) > 0) {
        m_notifications.validUpdateFound(*newest);
        if (interactive)
            SUAnswerWindow::instance().showNewer(*newest, own);
    } else {
        m_notifications.noUpdateFound();
        if (interactive)
            SUAnswerWindow::instance().showUpToDate(own, newest ? newest->DisplayVersionString()
                                                                : QString());
    }
}

void FeedUpdateDriver::fail(CheckFailure why, bool interactive, const QString &detail)
{
    // For example, a TimedOut failure with detail "x" logs "didFailToCheck: timed out (x)". An
    // empty detail drops the parentheses, as it does for NotAFeed, which passes none.
    QString line = QLatin1String("didFailToCheck: ") + FailureName(why);
    if (!detail.isEmpty())
        line += QLatin1String(" (") + detail + u')';
    fw::DebugLog(line);
    if (interactive)
        SUAnswerWindow::instance().showFailure(why);
}
