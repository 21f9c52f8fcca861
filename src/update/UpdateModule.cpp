#include "update/UpdateModule.h"

#include "app/App.h"
#include "app/NetworkInterfaces.h"
#include "framework/MessageBox.h"
#include "framework/TextInputStream.h"
#include "framework/TextOutputStream.h"

bool CheckAtStart = false;

bool SparkleLoaded = false;
QString UpdateBaseURL;
bool UpdateDialogVisible = false;
QString DownloadURL;
fw::FolderItem DownloadFile;
QString DownloadFileName;
QString DownloadExtension;

void InitSparkle()
{
    // No update service on this platform yet: nothing is loaded and the
    // update check menu item stays as the menu bar built it.
}

void ReadCheckAtStart(fw::TextInputStream &stream)
{
    stream.ReadLine();
    CheckAtStart
        = QString::compare(stream.ReadLine(), QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void WriteCheckAtStart(fw::TextOutputStream &stream)
{
    stream.WriteLine(QStringLiteral("CheckAtStart"));
    stream.WriteLine(CheckAtStart ? QStringLiteral("true") : QStringLiteral("false"));
}

void DoCheckUpdate(bool)
{
    if (!Network().IsConnected()) {
        fw::MsgBox(TxtNotConnected);
        return;
    }
    // Connected, but this platform has no software-update framework to load:
    // refresh what the About box shows of the network, then say so.
    App::instance().GetNetworkInterface();
    fw::MsgBox(TxtSparkleInitFailed);
}

void DoCheckUpdateFromMenu()
{
    DoCheckUpdate(true);
}
