/*
 * Holds the update service's texts in English, French and German and spreads the chosen language.
 * SetUpdateTexts asks TextsForLanguage for a table and, when it gets one, SetLanguageTexts records
 * it in g_windowTexts. It then copies it into the Txt globals read elsewhere and relabels the menu
 * item and any of the four windows already created. A window built later can take its captions
 * from g_windowTexts through its Apply function, as UpdateDlg's constructor does; these functions
 * do nothing until a table has been recorded. When no table is returned, every text stays as it
 * was.
 */
#include "update/UpdateTexts.h"

#include "app/MainMenuBar.h"
#include "dialogs/PrefsDlg.h"
#include "framework/core/EndOfLine.h"
#include "framework/core/Exceptions.h"
#include "framework/core/InterfaceLanguage.h"
#include "framework/ui/WindowRegistry.h"
#include "update/UpdateDlg.h"
#include "update/UpdateModule.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <vector>

// Empty until SetUpdateTexts applies a language; after that each holds that language's text, with
// multi-line texts already joined, ready for its readers to concatenate.
QString TxtSparkleInitFailed;
QString TxtNotConnected;
QString TxtSearchingUpdates;
QString TxtResearchAt;
QString TxtUnsuccessfulContinue;
QString TxtDescriptionFile;
QString TxtWasNotFound;
QString TxtVersionNumbers;
QString TxtNotWellFormatted;
QString TxtOr;
QString TxtDownloadFailed;
QString TxtDownloadSucceeded;
QString TxtYourApplication;
QString TxtIsUpToDate;
QString TxtNewerVersion;
QString TxtVersionOf;
QString TxtWishUpdate;
QString TxtCompressionFailed;
QString TxtNotFound;
QString TxtUnzipInstructions;
QString TxtNeedWebKitGtk;
QString TxtWillDownload;
QString TxtLinkBlocked;
QString TxtDownloadedToDesktop;

namespace {

// The announcement of a download, built around the name of the file:
// line1 + name + "." + end of line + line2 + name + line2End.
struct WillDownloadText
{
    QStringView line1;
    QStringView line2;
    QStringView line2End;
};

// Every update text of one language. Texts of several lines are given line by
// line; several texts begin or end with a blank on purpose.
struct UpdateTexts
{
    // Every view refers to a string literal, which lives for the whole run, so the tables and
    // g_windowTexts can point at them without copying. Vector members hold one view per line,
    // joined by fw::JoinLines when applied.
    std::vector<QStringView> TxtUnzipInstructions;
    // The download window.
    QStringView WLoadUpdateTitle;
    QStringView PBGo;
    QStringView PBUpdate;
    std::vector<QStringView> TxtNeedWebKitGtk;
    QStringView TxtSparkleInitFailed;
    QStringView MenuCheckUpdate;
    QStringView TxtYourApplication;
    QStringView TxtIsUpToDate;
    QStringView TxtNewerVersion;
    QStringView TxtVersionOf;
    QStringView TxtWishUpdate;
    QStringView CBUpdAtStart;
    std::vector<QStringView> TxtNotConnected;
    // The update dialog.
    QStringView UpdateDlgTitle;
    QStringView PBOk;
    QStringView PBYes;
    QStringView PBNo;
    QStringView PBAbort;
    QStringView TxtVersionNumbers;
    QStringView TxtNotWellFormatted;
    QStringView TxtOr;
    QStringView TxtCompressionFailed;
    QStringView WEventLogTitle;
    QStringView TxtSearchingUpdates;
    QStringView TxtNotFound;
    // Not a finished text: WillDownload builds it around DownloadFileName each time a language is
    // applied.
    WillDownloadText TxtWillDownload;
    QStringView TxtLinkBlocked;
    QStringView TxtResearchAt;
    QStringView TxtUnsuccessfulContinue;
    QStringView TxtDescriptionFile;
    QStringView TxtWasNotFound;
    QStringView TxtDownloadFailed;
    QStringView TxtDownloadSucceeded;
    std::vector<QStringView> TxtDownloadedToDesktop;
};

// The designated initializers must follow the member order of UpdateTexts. A member left out is an
// empty view, which becomes an empty text in the globals or an empty caption.
const UpdateTexts English = {
    .TxtUnzipInstructions = {u"Unzip @ ", u"and follow the intructions in file Installation"},
    .WLoadUpdateTitle = u"Downloading",
    .PBGo = u"Download the update",
    .PBUpdate = u"Do update",
    .TxtNeedWebKitGtk = {
        u"This program update ask for libwebkitgtk version 1.",
        u"Ubuntu 12 only includes WebKit v3 and does not provide any backward compatible "
        u"versions. On Ubuntu 12, you need to install WebKit version 1:",
        u"     sudo apt-get install libwebkitgtk-1.0.0",
    },
    .TxtSparkleInitFailed = u"Failed to initialize Sparkle",
    .MenuCheckUpdate = u"Check for update",
    .TxtYourApplication = u"Your application ",
    .TxtIsUpToDate = u" is uptodate.",
    .TxtNewerVersion = u"There is a newer version (",
    .TxtVersionOf = u") of ",
    .TxtWishUpdate = u" Do you wish to obtain the update ?",
    .CBUpdAtStart = u"Check for updates at start",
    .TxtNotConnected = {u"You are not connected to a network.",
                        u"You cannot check for update..."},
    .UpdateDlgTitle = u"Checking update",
    .PBOk = u"Ok",
    .PBYes = u"Yes",
    .PBNo = u"No",
    .PBAbort = u"Abort",
    .TxtVersionNumbers = u"Warging ! The version numbers",
    .TxtNotWellFormatted = u" are not well formatted",
    .TxtOr = u" or ",
    .TxtCompressionFailed = u"The compression of the application has failed.",
    .WEventLogTitle = u"Events Log",
    .TxtSearchingUpdates = u"Please wait, searching for updates on the web...",
    .TxtNotFound = u"Not Found.",
    .TxtWillDownload = {u"TumbledrakeGo download", u"Before execute ", u" exit Tumbledrake. "},
    .TxtLinkBlocked = u"If the web link you seem blocked, during the audit of updates, click "
                      u"the menu Tumbledrake",
    .TxtResearchAt = u"Research at:",
    .TxtUnsuccessfulContinue = u"is unsuccessful. Do you want to continue ?",
    .TxtDescriptionFile = u"The description file:",
    .TxtWasNotFound = u" was not found.",
    .TxtDownloadFailed = u"Warning ! Download is not successfull",
    .TxtDownloadSucceeded = u"Download is successfull",
    .TxtDownloadedToDesktop = {
        u"The file @ has been downloaded to your desktop. It will be launched a first time "
        u"by #.",
        u"Use this first launch to uninstall previous versions. Run a second time this file to "
        u"install the new version",
    },
};

// TxtNeedWebKitGtk has five lines here, the fourth empty, which gives a blank line in the joined
// text.
const UpdateTexts French = {
    .TxtUnzipInstructions = {u"Décompressez le fichier @",
                             u" et suivez les intructions du fichier Installation"},
    .WLoadUpdateTitle = u"Téléchargement",
    .PBGo = u"Télécharger la mise à jour",
    .PBUpdate = u"Faire la mise à jour",
    .TxtNeedWebKitGtk = {
        u"Le programme de mise à jour demande libwebkitgtk version 1.",
        u"Les versions >= 12 d'Ubuntu ne disposent plus de cette librairie. Sur Ubuntu 12, vous "
        u"devez installer WebKit version 1.",
        u"     Tapez dans terminal:",
        u"",
        u"     sudo apt-get install libwebkitgtk-1.0.0",
    },
    .TxtSparkleInitFailed = u"Echec à l'initialisation de Sparkle",
    .MenuCheckUpdate = u"Vérifier les mises à jour",
    .TxtYourApplication = u"Votre application ",
    .TxtIsUpToDate = u" est à jour.",
    .TxtNewerVersion = u"Il existe une version plus récente (",
    .TxtVersionOf = u") de ",
    .TxtWishUpdate = u" Voulez-vous obtenir la mise à jour ?",
    .CBUpdAtStart = u"Vérifier les mises à jour au démarrage",
    .TxtNotConnected = {u"Vous n'êtes pas connectés à un réseau.",
                        u"Vous ne pouvez vérifier les mises à jour..."},
    .UpdateDlgTitle = u"Vérification des mises à jour",
    .PBOk = u"Ok",
    .PBYes = u"Oui",
    .PBNo = u"Non",
    .PBAbort = u"Abandonner",
    .TxtVersionNumbers = u"Attention ! Les numéros de version",
    .TxtNotWellFormatted = u" ne sont pas correctement formatés",
    .TxtOr = u" ou ",
    .TxtCompressionFailed = u"Échec de la compression de l'application.",
    .WEventLogTitle = u"Registre des événements",
    .TxtSearchingUpdates = u"Patientez SVP, recherche des mises à jour sur le web...",
    .TxtNotFound = u"est introuvable",
    .TxtWillDownload = {u"TumbledrakeVa télécharger ", u"Avant d'éxécuter ",
                        u" quittez Tumbledrake."},
    .TxtLinkBlocked = u"Si la liaison web vous parait bloquée, durant la vérification des mises "
                      u"à jour, cliquez sur le menu Tumbledrake",
    .TxtResearchAt = u"La recherche à l'adresse:",
    .TxtUnsuccessfulContinue = u"est infructueuse. Voulez-vous continuer ?",
    .TxtDescriptionFile = u"Le fichier de description:",
    .TxtWasNotFound = u" n'a pas été trouvé.",
    .TxtDownloadFailed = u"Attention ! Le téléchargement n'est pas réussi",
    .TxtDownloadSucceeded = u"Le téléchargement est réussi",
    .TxtDownloadedToDesktop = {
        u"Le fichier @ a été téléchargé sur votre bureau. Il va être lancé une première fois "
        u"par #.",
        u"Utilisez ce premier lancement pour désinstaller la version précedente. Lancer une "
        u"deuxième fois ce fichier pour installer la nouvelle version.",
    },
};

// Kept member for member in step with the other two tables; a text added to UpdateTexts needs a
// value here too, or it comes out empty in German.
const UpdateTexts German = {
    .TxtUnzipInstructions = {u"Unzip @", u"Und folgen Sie den Anweisungen in Datei Installation"},
    .WLoadUpdateTitle = u"Herunterladen",
    .PBGo = u"Laden Sie das Update",
    .PBUpdate = u"Zur Aktualisierung",
    .TxtNeedWebKitGtk = {
        u"Dieses Programm Update für libwebkitgtk Version 1 zu fragen.",
        u"Ubuntu 12 enthält nur WebKit v3 und stellt keine abwärtskompatibel Versionen. Auf "
        u"Ubuntu 12, müssen Sie WebKit-Version 1 zu installieren:",
        u"     sudo apt-get install libwebkitgtk-1.0.0",
    },
    .TxtSparkleInitFailed = u"Fehler bei der Initialisierung von Sparkle",
    .MenuCheckUpdate = u"Nach Updates suchen",
    .TxtYourApplication = u"Ihre Anwendung ",
    .TxtIsUpToDate = u" aktuell ist.",
    .TxtNewerVersion = u"Es gibt eine neuere Version (",
    .TxtVersionOf = u") von",
    .TxtWishUpdate = u" Möchten Sie das Update zu erhalten?",
    .CBUpdAtStart = u"Nach Updates beim Start",
    .TxtNotConnected = {u"Sie sind nicht mit einem Netzwerk verbunden sind.",
                        u"Sie können nicht nach Updates suchen..."},
    .UpdateDlgTitle = u"Update-Prüfung aus",
    .PBOk = u"Ok",
    .PBYes = u"Ja",
    .PBNo = u"Nein",
    .PBAbort = u"Aufgeben",
    .TxtVersionNumbers = u"Achtung! Die Versionsnummern",
    .TxtNotWellFormatted = u" nicht korrekt formatiert",
    .TxtOr = u" oder ",
    .TxtCompressionFailed = u"Fehler bei der Komprimierung der Anwendung.",
    .WEventLogTitle = u"Bericht der Ereignisse",
    .TxtSearchingUpdates = u"Bitte warten, Suche nach Updates im Internet...",
    .TxtNotFound = u"nicht gefunden",
    .TxtWillDownload = {u"Go Tumbledrakezum Download ", u"Vor der Durchführung von ",
                        u" verlassen Tumbledrake."},
    .TxtLinkBlocked = u"Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, "
                      u"klicken Sie auf das Menü Tumbledrake",
    .TxtResearchAt = u"Die Forschung an:",
    .TxtUnsuccessfulContinue = u"fehlgeschlagen ist. Wollen Sie fortfahren ?",
    .TxtDescriptionFile = u"Die Beschreibungsdatei:",
    .TxtWasNotFound = u" wurde nicht gefunden.",
    .TxtDownloadFailed = u"Achtung! Der Download ist nicht erfolgreich",
    .TxtDownloadSucceeded = u"Der Download ist erfolgreich",
    .TxtDownloadedToDesktop = {
        u"Die Datei hat @ auf Ihren Desktop heruntergeladen. Es wird ein erstes Mal von #Y. "
        u"gestartet werden",
        u"Mit diesem ersten Start zu früheren Versionen zu deinstallieren. Führen Sie ein zweites "
        u"Mal diese Datei, um die neue Version installieren",
    },
};

// DownloadFileName is read at the time of the call, so a later change to it shows only after the
// next SetUpdateTexts. With line1 "A", line2 "B", line2End "C" and the name "f.zip", the result is
// "Af.zip." + end of line + "Bf.zip" + "C".
QString WillDownload(const WillDownloadText &t)
{
    QString text = t.line1.toString();
    text += DownloadFileName;
    text += u'.';
    text += fw::EndOfLine;
    text += t.line2;
    text += DownloadFileName;
    text += t.line2End;
    return text;
}

// The texts of the language that SetUpdateTexts last applied, one of the
// tables above: none before the first call whose language has texts.
const UpdateTexts *g_windowTexts = nullptr;

// The assignments of one language, in the order of the steps of SetUpdateTexts.
void SetLanguageTexts(const UpdateTexts &t)
{
    // Recorded first because the Apply functions called in steps 2, 6, 8 and 10 read their
    // captions from g_windowTexts. Set later, they would show the previous language or nothing.
    // Only windows that ExistingInstance finds are relabelled, and none is created here. Step 4
    // uses fw::Deref, so the menu item must already exist.
    g_windowTexts = &t;

    // 1.
    ::TxtUnzipInstructions = fw::JoinLines(t.TxtUnzipInstructions);

    // 2.
    if (WLoadUpdate *download = fw::ExistingInstance<WLoadUpdate>())
        ApplyWLoadUpdateTexts(*download);

    // 3.
    ::TxtNeedWebKitGtk = fw::JoinLines(t.TxtNeedWebKitGtk);
    ::TxtSparkleInitFailed = t.TxtSparkleInitFailed.toString();

    // 4.
    fw::Deref(::MenuCheckUpdate(), "MenuCheckUpdate").setText(t.MenuCheckUpdate.toString());

    // 5.
    ::TxtYourApplication = t.TxtYourApplication.toString();
    ::TxtIsUpToDate = t.TxtIsUpToDate.toString();
    ::TxtNewerVersion = t.TxtNewerVersion.toString();
    ::TxtVersionOf = t.TxtVersionOf.toString();
    ::TxtWishUpdate = t.TxtWishUpdate.toString();

    // 6.
    if (PrefsDlg *prefs = fw::ExistingInstance<PrefsDlg>())
        ApplyPrefsDlgUpdateTexts(*prefs);

    // 7.
    ::TxtNotConnected = fw::JoinLines(t.TxtNotConnected);

    // 8.
    if (UpdateDlg *dialog = fw::ExistingInstance<UpdateDlg>())
        ApplyUpdateDlgTexts(*dialog);

    // 9.
    ::TxtVersionNumbers = t.TxtVersionNumbers.toString();
    ::TxtNotWellFormatted = t.TxtNotWellFormatted.toString();
    ::TxtOr = t.TxtOr.toString();
    ::TxtCompressionFailed = t.TxtCompressionFailed.toString();

    // 10.
    if (WEventLog *log = fw::ExistingInstance<WEventLog>())
        ApplyWEventLogTexts(*log);

    // 11.
    ::TxtSearchingUpdates = t.TxtSearchingUpdates.toString();
    ::TxtNotFound = t.TxtNotFound.toString();
    ::TxtWillDownload = WillDownload(t.TxtWillDownload);
    ::TxtLinkBlocked = t.TxtLinkBlocked.toString();
    ::TxtResearchAt = t.TxtResearchAt.toString();
    ::TxtUnsuccessfulContinue = t.TxtUnsuccessfulContinue.toString();
    ::TxtDescriptionFile = t.TxtDescriptionFile.toString();
    ::TxtWasNotFound = t.TxtWasNotFound.toString();
    ::TxtDownloadFailed = t.TxtDownloadFailed.toString();
    ::TxtDownloadSucceeded = t.TxtDownloadSucceeded.toString();
    ::TxtDownloadedToDesktop = fw::JoinLines(t.TxtDownloadedToDesktop);
}

} // namespace

// Does nothing before a language is applied, so the window keeps the captions it was built with;
// afterwards its two buttons and title follow the latest language.
void ApplyWLoadUpdateTexts(WLoadUpdate &download)
{
    if (const UpdateTexts *t = g_windowTexts) {
        download.PBGo()->setText(t->PBGo.toString());
        download.PBUpdate()->setText(t->PBUpdate.toString());
        download.setWindowTitle(t->WLoadUpdateTitle.toString());
    }
}

// Relabels only the check box that holds the start-up check; the rest of the preferences dialog is
// left alone.
void ApplyPrefsDlgUpdateTexts(PrefsDlg &prefs)
{
    if (const UpdateTexts *t = g_windowTexts)
        prefs.CBUpdAtStart()->setText(t->CBUpdAtStart.toString());
}

// Called from UpdateDlg's constructor as well as from step 8, so the title and all four button
// captions follow the latest language whether the dialog is built before or after the language is
// applied.
void ApplyUpdateDlgTexts(UpdateDlg &dialog)
{
    if (const UpdateTexts *t = g_windowTexts) {
        dialog.setWindowTitle(t->UpdateDlgTitle.toString());
        dialog.PBOk()->setText(t->PBOk.toString());
        dialog.PBYes()->setText(t->PBYes.toString());
        dialog.PBNo()->setText(t->PBNo.toString());
        dialog.PBAbort()->setText(t->PBAbort.toString());
    }
}

// Only the window title is translated; rows already in the list stay as they were written.
void ApplyWEventLogTexts(WEventLog &log)
{
    if (const UpdateTexts *t = g_windowTexts)
        log.setWindowTitle(t->WEventLogTitle.toString());
}

// Calling again with another language re-applies every text and caption. When TextsForLanguage
// returns null, nothing changes and g_windowTexts keeps its value.
void SetUpdateTexts()
{
    if (const auto *texts = TextsForLanguage(English, French, German))
        SetLanguageTexts(*texts);
}
