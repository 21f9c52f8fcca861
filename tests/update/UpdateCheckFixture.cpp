/*
 * Sets up update-check tests: it fixes the application's name and version, captures messages of
 * the debug-log category into a static list while a test runs, and hands every other message to
 * the handler that was current before. SetUp clears the capture and installs the recorder, and
 * TearDown puts the earlier handler back, so the two must always run as a pair. The file also
 * loads the update framework from a laid-out folder, routes updater creation through a driver
 * factory that carries fetch limits, and builds RSS feed text for the loopback server.
 */
#include "UpdateCheckFixture.h"

#include "framework/core/DebugLog.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "update/WEventLog.h"
#include "updateframework/FeedUpdateDriver.h"

#include <QCoreApplication>

namespace {

// A function-local static, so the list exists before the first message arrives and outlives each
// test; SetUp empties it.
QStringList &Lines()
{
    static QStringList lines;
    return lines;
}

// The handler that was current when SetUp ran. When it is null, messages outside the debug-log
// category are dropped.
QtMessageHandler g_previous = nullptr;

// Matches the category by its name string, not by object identity. A message without a category
// goes to the previous handler.
void Record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category
        && QLatin1String(context.category) == QLatin1String(fw::DebugLogCategory().categoryName()))
        Lines() << message;
    else if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void UpdateCheckFixture::SetUp()
{
    AppFixture::SetUp();
    QCoreApplication::setApplicationName(QStringLiteral("Tumbledrake"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    Lines().clear();
    // Installed after the base SetUp, so nothing that SetUp logs is captured. The returned handler
    // is kept both for chaining and for TearDown.
    g_previous = qInstallMessageHandler(Record);
}

void UpdateCheckFixture::TearDown()
{
    // Restored before the base TearDown, so anything it logs goes to the earlier handler rather
    // than into the captured lines.
    qInstallMessageHandler(g_previous);
    AppFixture::TearDown();
}

void UpdateCheckFixture::loadFramework(const QString &feedURL)
{
    layOutUpdaterFolder(feedURL);
    // ASSERT_TRUE inside a void helper returns only from this helper; a caller keeps running
    // unless it checks HasFatalFailure.
    ASSERT_TRUE(SUUpdaterMBS::LoadFramework(
        fw::FolderItem(executableFolder() + QStringLiteral("/Sparkle.framework"))));
}

fw::ScopedOverride<SUUpdaterMBS::DriverFactory>
UpdateCheckFixture::useLimits(FeedFetcher::Limits limits)
{
    // The lambda holds its own copy of limits. The factory stays overridden only while the
    // returned object lives.
    return {SUUpdaterMBS::DriverFactorySeam, [limits](const UpdaterConfiguration &configuration,
                                                      SUUpdateNotifications &notifications) {
                return std::make_unique<FeedUpdateDriver>(configuration, notifications, limits);
            }};
}

QStringList UpdateCheckFixture::debugLog()
{
    // Returns a copy, so later messages don't change a list a test already holds.
    return Lines();
}

QStringList UpdateCheckFixture::eventLog()
{
    QStringList rows;
    // With no event log window, reports no rows instead of calling instance().
    if (!fw::InstanceExists<WEventLog>())
        return rows;
    const fw::ListBox &list = *WEventLog::instance().List();
    // Only the first column of each row is read.
    for (int row = 0; row < list.RowCount(); ++row)
        rows << list.Cell(row, 0);
    return rows;
}

QByteArray Feed(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/"
           "sparkle\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
           "<channel><title>Tumbledrake</title><link>https://tumbledrake.example.org/</link>\n"
           + items + "</channel></rss>\n";
}

QByteArray Item(const QByteArray &title, const QByteArray &version, const QByteArray &shortVersion,
                const QByteArray &extra)
{
    QByteArray enclosure = "<enclosure url=\"https://tumbledrake.example.org/Tumbledrake-" + version
                           + ".zip\" sparkle:version=\"" + version + "\"";
    // An empty shortVersion leaves out the attribute altogether rather than writing it empty.
    if (!shortVersion.isEmpty())
        enclosure += " sparkle:shortVersionString=\"" + shortVersion + "\"";
    // The signature text ends with the version, so items of different versions carry different
    // signatures.
    enclosure += " length=\"1024\" type=\"application/octet-stream\""
                 " sparkle:dsaSignature=\"MCwCFQ"
                 + version + "\"/>";
    // extra lands between the title and the enclosure, for any further elements a test needs
    // inside the item.
    return "<item><title>" + title + "</title>" + extra + enclosure + "</item>\n";
}
