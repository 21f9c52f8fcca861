/*
 * Holds the update service's shared state and drives the software-update framework. InitSparkle
 * loads the framework from beside the executable and creates the one TSUUpdater, DoCheckUpdate
 * runs checks through it, and ReleaseUpdater drops it at exit. Every check reads SparkleLoaded and
 * then uses Updater. CheckAtStart travels to and from the preferences file as two lines.
 */
#include "update/UpdateModule.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/NetworkInterfaces.h"
#include "framework/core/Exceptions.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "framework/ui/MessageBox.h"
#include "update/TSUUpdater.h"
#include "updateframework/NSExceptionMBS.h"

#include <QAction>

bool CheckAtStart = false;

bool SparkleLoaded = false;
std::unique_ptr<TSUUpdater> Updater;
QString UpdateBaseURL;
bool UpdateDialogVisible = false;
QString DownloadURL;
fw::FolderItem DownloadFile;
QString DownloadFileName;
QString DownloadExtension;

namespace {

// Shows the message of an error of the software-update framework.
template<class F>
void ShowingFrameworkErrors(F &&f)
{
    // Only NSExceptionMBS is caught and shown; any other exception leaves the call.
    try {
        f();
    } catch (const NSExceptionMBS &error) {
        fw::MsgBox(error.Message());
    }
}

} // namespace

void InitSparkle()
{
    ShowingFrameworkErrors([] {
        // Cleared first, so any early return below leaves the framework reported as not loaded.
        SparkleLoaded = false;
        const fw::FolderItem bundle
            = App::ExecutableFile().parent().child(QStringLiteral("Sparkle.framework"));
        if (bundle.isNull()) {
            fw::MsgBox(QStringLiteral("Nil folder item"));
            return;
        }
        if (!SUUpdaterMBS::LoadFramework(bundle)) {
            fw::MsgBox(TxtSparkleInitFailed);
            return;
        }
        Updater = std::make_unique<TSUUpdater>();
        // Loaded only now that the updater exists, so that no later check
        // can find the framework loaded without an updater.
        SparkleLoaded = true;
        Updater->CheckVersion();
        if (CheckAtStart)
            Updater->checkForUpdates();
        // Reached only after a successful load, so the item becomes visible; after a failure it
        // keeps whatever visibility it had.
        fw::Deref(MenuCheckUpdate(), "MenuCheckUpdate").setVisible(SparkleLoaded);
    });
}

void ReleaseUpdater()
{
    Updater.reset();
}

void ReadCheckAtStart(fw::TextInputStream &stream)
{
    // The key line is read and dropped, so the value must be the line after it, in the order
    // WriteCheckAtStart writes them.
    stream.ReadLine();
    CheckAtStart
        = QString::compare(stream.ReadLine(), QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void WriteCheckAtStart(fw::TextOutputStream &stream)
{
    stream.WriteLine(QStringLiteral("CheckAtStart"));
    stream.WriteLine(CheckAtStart ? QStringLiteral("true") : QStringLiteral("false"));
}

void DoCheckUpdate(bool interactive)
{
    ShowingFrameworkErrors([interactive] {
        if (!Network().IsConnected()) {
            fw::MsgBox(TxtNotConnected);
            return;
        }
        if (!SparkleLoaded) {
            // The flag is tested again after refreshing the network information; if it is still
            // false, no check starts.
            App::instance().GetNetworkInterface();
            if (!SparkleLoaded) {
                fw::MsgBox(TxtSparkleInitFailed);
                return;
            }
        }
        TSUUpdater &updater = fw::Deref(Updater.get(), "Updater");
        if (interactive)
            updater.checkForUpdates();
        else
            updater.checkForUpdateInformation();
    });
}

void DoCheckUpdateFromMenu()
{
    ShowingFrameworkErrors([] { DoCheckUpdate(true); });
}
