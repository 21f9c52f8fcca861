#include "update/UpdateModule.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/NetworkInterfaces.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/PrefsDlg.h"
#include "framework/EndOfLine.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/TextInputStream.h"
#include "framework/TextOutputStream.h"

#include <QAction>
#include <QCheckBox>

bool CheckAtStart = false;

QString TxtSparkleInitFailed;
QString TxtNotConnected;

namespace {

struct UpdateTexts
{
    QStringView MenuCheckUpdate;
    QStringView CBUpdAtStart;
    QStringView TxtSparkleInitFailed;
    QStringView NotConnected;
    QStringView CannotCheck;
};

constexpr UpdateTexts English = {
    .MenuCheckUpdate = u"Check for update",
    .CBUpdAtStart = u"Check for updates at start",
    .TxtSparkleInitFailed = u"Failed to initialize Sparkle",
    .NotConnected = u"You are not connected to a network.",
    .CannotCheck = u"You cannot check for update...",
};

constexpr UpdateTexts French = {
    .MenuCheckUpdate = u"Vérifier les mises à jour",
    .CBUpdAtStart = u"Vérifier les mises à jour au démarrage",
    .TxtSparkleInitFailed = u"Echec à l'initialisation de Sparkle",
    .NotConnected = u"Vous n'êtes pas connectés à un réseau.",
    .CannotCheck = u"Vous ne pouvez vérifier les mises à jour...",
};

constexpr UpdateTexts German = {
    .MenuCheckUpdate = u"Nach Updates suchen",
    .CBUpdAtStart = u"Nach Updates beim Start",
    .TxtSparkleInitFailed = u"Fehler bei der Initialisierung von Sparkle",
    .NotConnected = u"Sie sind nicht mit einem Netzwerk verbunden sind.",
    .CannotCheck = u"Sie können nicht nach Updates suchen...",
};

void SetLanguageTexts(const UpdateTexts &t)
{
    fw::Deref(::MenuCheckUpdate(), "MenuCheckUpdate").setText(t.MenuCheckUpdate.toString());
    PrefsDlg::instance().CBUpdAtStart()->setText(t.CBUpdAtStart.toString());
    ::TxtSparkleInitFailed = t.TxtSparkleInitFailed.toString();
    ::TxtNotConnected = t.NotConnected.toString();
    ::TxtNotConnected += fw::EndOfLine;
    ::TxtNotConnected += t.CannotCheck;
}

} // namespace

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

void SetUpdateTexts()
{
    if (const auto *texts = TextsForLanguage(English, French, German))
        SetLanguageTexts(*texts);
}
