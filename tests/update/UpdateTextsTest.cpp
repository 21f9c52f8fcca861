/*
 * Checks that SetUpdateTexts puts the right English, French or German text into each of the 24
 * update globals and into the menu command, the preferences checkbox and three update windows. It
 * gathers all 35 current texts into a map keyed by name and compares that map with one table per
 * language. The cases use 0 for English, 1 for French and 2 for German; 3 is outside the table and
 * must change nothing. A last test checks that the update windows are made only on first use,
 * hidden, and that the event log's list keeps fixed margins as the window resizes.
 */
#include "update/UpdateTexts.h"
#include "app/MainMenuBar.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/PrefsDlg.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "support/AppFixture.h"
#include "support/FreshProcess.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <map>

namespace {

using Texts = std::map<QString, QString>;

// Every text that SetUpdateTexts sets: the 24 globals and the texts of the
// places that show update texts.
Texts UpdateTexts()
{
    // Names are paired with the globals' addresses, so the values are read when UpdateTexts runs,
    // after SetUpdateTexts, not when the table is built.
    const std::pair<const char *, const QString *> globals[] = {
        {"TxtSparkleInitFailed", &TxtSparkleInitFailed},
        {"TxtNotConnected", &TxtNotConnected},
        {"TxtSearchingUpdates", &TxtSearchingUpdates},
        {"TxtResearchAt", &TxtResearchAt},
        {"TxtUnsuccessfulContinue", &TxtUnsuccessfulContinue},
        {"TxtDescriptionFile", &TxtDescriptionFile},
        {"TxtWasNotFound", &TxtWasNotFound},
        {"TxtVersionNumbers", &TxtVersionNumbers},
        {"TxtNotWellFormatted", &TxtNotWellFormatted},
        {"TxtOr", &TxtOr},
        {"TxtDownloadFailed", &TxtDownloadFailed},
        {"TxtDownloadSucceeded", &TxtDownloadSucceeded},
        {"TxtYourApplication", &TxtYourApplication},
        {"TxtIsUpToDate", &TxtIsUpToDate},
        {"TxtNewerVersion", &TxtNewerVersion},
        {"TxtVersionOf", &TxtVersionOf},
        {"TxtWishUpdate", &TxtWishUpdate},
        {"TxtCompressionFailed", &TxtCompressionFailed},
        {"TxtNotFound", &TxtNotFound},
        {"TxtUnzipInstructions", &TxtUnzipInstructions},
        {"TxtNeedWebKitGtk", &TxtNeedWebKitGtk},
        {"TxtWillDownload", &TxtWillDownload},
        {"TxtLinkBlocked", &TxtLinkBlocked},
        {"TxtDownloadedToDesktop", &TxtDownloadedToDesktop},
    };
    Texts texts;
    for (const auto &[name, global] : globals)
        texts[name] = *global;
    // Calling instance() creates a window that does not exist yet, so a test that checks
    // InstanceExists must do so before calling this.
    texts["MenuCheckUpdate"] = MenuCheckUpdate()->text();
    texts["CBUpdAtStart"] = PrefsDlg::instance().CBUpdAtStart()->text();
    texts["WEventLog"] = WEventLog::instance().windowTitle();
    const WLoadUpdate &download = WLoadUpdate::instance();
    texts["WLoadUpdate"] = download.windowTitle();
    texts["WLoadUpdate.PBGo"] = download.PBGo()->text();
    texts["WLoadUpdate.PBUpdate"] = download.PBUpdate()->text();
    const UpdateDlg &dialog = UpdateDlg::instance();
    texts["UpdateDlg"] = dialog.windowTitle();
    texts["UpdateDlg.PBOk"] = dialog.PBOk()->text();
    texts["UpdateDlg.PBYes"] = dialog.PBYes()->text();
    texts["UpdateDlg.PBNo"] = dialog.PBNo()->text();
    texts["UpdateDlg.PBAbort"] = dialog.PBAbort()->text();
    return texts;
}

// Expected texts are compared exactly, including leading and trailing spaces and the @ and #
// marks. The keys are the names UpdateTexts uses, 35 in each table.
const Texts English = {
    {"TxtSparkleInitFailed", "Failed to initialize Sparkle"},
    {"TxtNotConnected", "You are not connected to a network.\nYou cannot check for update..."},
    {"TxtSearchingUpdates", "Please wait, searching for updates on the web..."},
    {"TxtResearchAt", "Research at:"},
    {"TxtUnsuccessfulContinue", "is unsuccessful. Do you want to continue ?"},
    {"TxtDescriptionFile", "The description file:"},
    {"TxtWasNotFound", " was not found."},
    {"TxtVersionNumbers", "Warging ! The version numbers"},
    {"TxtNotWellFormatted", " are not well formatted"},
    {"TxtOr", " or "},
    {"TxtDownloadFailed", "Warning ! Download is not successfull"},
    {"TxtDownloadSucceeded", "Download is successfull"},
    {"TxtYourApplication", "Your application "},
    {"TxtIsUpToDate", " is uptodate."},
    {"TxtNewerVersion", "There is a newer version ("},
    {"TxtVersionOf", ") of "},
    {"TxtWishUpdate", " Do you wish to obtain the update ?"},
    {"TxtCompressionFailed", "The compression of the application has failed."},
    {"TxtNotFound", "Not Found."},
    {"TxtUnzipInstructions", "Unzip @ \nand follow the intructions in file Installation"},
    {"TxtNeedWebKitGtk",
     "This program update ask for libwebkitgtk version 1.\nUbuntu 12 only includes WebKit v3 and "
     "does not provide any backward compatible versions. On Ubuntu 12, you need to install "
     "WebKit version 1:\n     sudo apt-get install libwebkitgtk-1.0.0"},
    {"TxtWillDownload", "TumbledrakeGo download.\nBefore execute  exit Tumbledrake. "},
    {"TxtLinkBlocked", "If the web link you seem blocked, during the audit of updates, click the "
                       "menu Tumbledrake"},
    {"TxtDownloadedToDesktop",
     "The file @ has been downloaded to your desktop. It will be launched a first time by #.\n"
     "Use this first launch to uninstall previous versions. Run a second time this file to "
     "install the new version"},
    {"MenuCheckUpdate", "Check for update"},
    {"CBUpdAtStart", "Check for updates at start"},
    {"WEventLog", "Events Log"},
    {"WLoadUpdate", "Downloading"},
    {"WLoadUpdate.PBGo", "Download the update"},
    {"WLoadUpdate.PBUpdate", "Do update"},
    {"UpdateDlg", "Checking update"},
    {"UpdateDlg.PBOk", "Ok"},
    {"UpdateDlg.PBYes", "Yes"},
    {"UpdateDlg.PBNo", "No"},
    {"UpdateDlg.PBAbort", "Abort"},
};

// The same keys as English with only the values changed, so a key left out of a table shows up as
// a size mismatch.
const Texts French = {
    {"TxtSparkleInitFailed", "Echec à l'initialisation de Sparkle"},
    {"TxtNotConnected",
     "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour..."},
    {"TxtSearchingUpdates", "Patientez SVP, recherche des mises à jour sur le web..."},
    {"TxtResearchAt", "La recherche à l'adresse:"},
    {"TxtUnsuccessfulContinue", "est infructueuse. Voulez-vous continuer ?"},
    {"TxtDescriptionFile", "Le fichier de description:"},
    {"TxtWasNotFound", " n'a pas été trouvé."},
    {"TxtVersionNumbers", "Attention ! Les numéros de version"},
    {"TxtNotWellFormatted", " ne sont pas correctement formatés"},
    {"TxtOr", " ou "},
    {"TxtDownloadFailed", "Attention ! Le téléchargement n'est pas réussi"},
    {"TxtDownloadSucceeded", "Le téléchargement est réussi"},
    {"TxtYourApplication", "Votre application "},
    {"TxtIsUpToDate", " est à jour."},
    {"TxtNewerVersion", "Il existe une version plus récente ("},
    {"TxtVersionOf", ") de "},
    {"TxtWishUpdate", " Voulez-vous obtenir la mise à jour ?"},
    {"TxtCompressionFailed", "Échec de la compression de l'application."},
    {"TxtNotFound", "est introuvable"},
    {"TxtUnzipInstructions",
     "Décompressez le fichier @\n et suivez les intructions du fichier Installation"},
    {"TxtNeedWebKitGtk",
     "Le programme de mise à jour demande libwebkitgtk version 1.\nLes versions >= 12 d'Ubuntu "
     "ne disposent plus de cette librairie. Sur Ubuntu 12, vous devez installer WebKit version "
     "1.\n     Tapez dans terminal:\n\n     sudo apt-get install libwebkitgtk-1.0.0"},
    {"TxtWillDownload", "TumbledrakeVa télécharger .\nAvant d'éxécuter  quittez Tumbledrake."},
    {"TxtLinkBlocked", "Si la liaison web vous parait bloquée, durant la vérification des mises à "
                       "jour, cliquez sur le menu Tumbledrake"},
    {"TxtDownloadedToDesktop",
     "Le fichier @ a été téléchargé sur votre bureau. Il va être lancé une première fois par #.\n"
     "Utilisez ce premier lancement pour désinstaller la version précedente. Lancer une "
     "deuxième fois ce fichier pour installer la nouvelle version."},
    {"MenuCheckUpdate", "Vérifier les mises à jour"},
    {"CBUpdAtStart", "Vérifier les mises à jour au démarrage"},
    {"WEventLog", "Registre des événements"},
    {"WLoadUpdate", "Téléchargement"},
    {"WLoadUpdate.PBGo", "Télécharger la mise à jour"},
    {"WLoadUpdate.PBUpdate", "Faire la mise à jour"},
    {"UpdateDlg", "Vérification des mises à jour"},
    {"UpdateDlg.PBOk", "Ok"},
    {"UpdateDlg.PBYes", "Oui"},
    {"UpdateDlg.PBNo", "Non"},
    {"UpdateDlg.PBAbort", "Abandonner"},
};

// Entries such as the Ok button keep the same wording as in English and are still compared.
const Texts German = {
    {"TxtSparkleInitFailed", "Fehler bei der Initialisierung von Sparkle"},
    {"TxtNotConnected",
     "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..."},
    {"TxtSearchingUpdates", "Bitte warten, Suche nach Updates im Internet..."},
    {"TxtResearchAt", "Die Forschung an:"},
    {"TxtUnsuccessfulContinue", "fehlgeschlagen ist. Wollen Sie fortfahren ?"},
    {"TxtDescriptionFile", "Die Beschreibungsdatei:"},
    {"TxtWasNotFound", " wurde nicht gefunden."},
    {"TxtVersionNumbers", "Achtung! Die Versionsnummern"},
    {"TxtNotWellFormatted", " nicht korrekt formatiert"},
    {"TxtOr", " oder "},
    {"TxtDownloadFailed", "Achtung! Der Download ist nicht erfolgreich"},
    {"TxtDownloadSucceeded", "Der Download ist erfolgreich"},
    {"TxtYourApplication", "Ihre Anwendung "},
    {"TxtIsUpToDate", " aktuell ist."},
    {"TxtNewerVersion", "Es gibt eine neuere Version ("},
    {"TxtVersionOf", ") von"},
    {"TxtWishUpdate", " Möchten Sie das Update zu erhalten?"},
    {"TxtCompressionFailed", "Fehler bei der Komprimierung der Anwendung."},
    {"TxtNotFound", "nicht gefunden"},
    {"TxtUnzipInstructions", "Unzip @\nUnd folgen Sie den Anweisungen in Datei Installation"},
    {"TxtNeedWebKitGtk",
     "Dieses Programm Update für libwebkitgtk Version 1 zu fragen.\nUbuntu 12 enthält nur WebKit "
     "v3 und stellt keine abwärtskompatibel Versionen. Auf Ubuntu 12, müssen Sie WebKit-Version "
     "1 zu installieren:\n     sudo apt-get install libwebkitgtk-1.0.0"},
    {"TxtWillDownload",
     "Go Tumbledrakezum Download .\nVor der Durchführung von  verlassen Tumbledrake."},
    {"TxtLinkBlocked", "Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, "
                       "klicken Sie auf das Menü Tumbledrake"},
    {"TxtDownloadedToDesktop",
     "Die Datei hat @ auf Ihren Desktop heruntergeladen. Es wird ein erstes Mal von #Y. "
     "gestartet werden\nMit diesem ersten Start zu früheren Versionen zu deinstallieren. Führen "
     "Sie ein zweites Mal diese Datei, um die neue Version installieren"},
    {"MenuCheckUpdate", "Nach Updates suchen"},
    {"CBUpdAtStart", "Nach Updates beim Start"},
    {"WEventLog", "Bericht der Ereignisse"},
    {"WLoadUpdate", "Herunterladen"},
    {"WLoadUpdate.PBGo", "Laden Sie das Update"},
    {"WLoadUpdate.PBUpdate", "Zur Aktualisierung"},
    {"UpdateDlg", "Update-Prüfung aus"},
    {"UpdateDlg.PBOk", "Ok"},
    {"UpdateDlg.PBYes", "Ja"},
    {"UpdateDlg.PBNo", "Nein"},
    {"UpdateDlg.PBAbort", "Aufgeben"},
};

class UpdateTextsTest : public AppFixture
{
protected:
    // Compares text by text, so that a failure names the text.
    static void expectTexts(const Texts &expected)
    {
        const Texts actual = UpdateTexts();
        // Equal counts catch a text added or dropped on either side; a name spelled differently
        // makes at() throw, which also fails the test.
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto &[name, text] : expected)
            EXPECT_EQ(actual.at(name).toStdString(), text.toStdString()) << qPrintable(name);
    }
};

} // namespace

TEST_F(UpdateTextsTest, EveryTextInEachLanguageAndBackAgain)
{
    startApp();
    // German and French sit between two English passes, so every pass must overwrite each text. A
    // text left unset for one language would keep the previous language's value and fail.
    const std::pair<int, const Texts *> cases[]
        = {{0, &English}, {2, &German}, {1, &French}, {0, &English}};
    for (const auto &[language, texts] : cases) {
        SCOPED_TRACE(language);
        AppLanguage = language;
        SetUpdateTexts();
        expectTexts(*texts);
    }
}

TEST_F(UpdateTextsTest, ALanguageOutsideTheTableKeepsThePreviousTexts)
{
    // Needs a process where no earlier test has created the update windows or set the texts, since
    // it expects them absent and empty; in any other process it returns without checking.
    if (!InFreshProcess())
        return;
    startApp();
    PrefsDlg::instance();
    // 3 matches no language, so SetUpdateTexts sets nothing and creates no window; "Eventlog" is
    // the window's own title before any text is applied, and TxtNotConnected stays unset.
    AppLanguage = 3;
    SetUpdateTexts();
    EXPECT_FALSE(fw::InstanceExists<WEventLog>()) << "no text, so no window created";
    EXPECT_FALSE(fw::InstanceExists<WLoadUpdate>());
    EXPECT_FALSE(fw::InstanceExists<UpdateDlg>());
    EXPECT_EQ(WEventLog::instance().windowTitle(), "Eventlog");
    EXPECT_EQ(TxtNotConnected, QString());

    // Once French is set, language 3 must leave every French text in place rather than clear it.
    AppLanguage = 1;
    SetUpdateTexts();
    AppLanguage = 3;
    SetUpdateTexts();
    expectTexts(French);
}

TEST_F(UpdateTextsTest, TheEventLogIsMadeHiddenWhenFirstUsed)
{
    useTestResources();
    // Opening the app writes nothing to the event log and creates none of the three windows; each
    // instance() call below creates its window hidden.
    openApp();
    EXPECT_FALSE(fw::InstanceExists<WEventLog>()) << "nothing has written to it yet";
    EXPECT_FALSE(fw::InstanceExists<WLoadUpdate>());
    EXPECT_FALSE(fw::InstanceExists<UpdateDlg>());
    EXPECT_FALSE(WLoadUpdate::instance().isVisible());
    EXPECT_FALSE(UpdateDlg::instance().isVisible());
    WEventLog &log = WEventLog::instance();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.size(), QSize(500, 180));
    EXPECT_EQ(log.minimumSize(), QSize(500, 180));
    // The list keeps 20-pixel side margins, 14 on top and 20 at the bottom: 20+460+20 = 500 wide
    // and 14+146+20 = 180 high.
    EXPECT_EQ(log.List()->geometry(), QRect(20, 14, 460, 146));
    log.show(); // a hidden window gets its resize events only when shown
    log.resize(700, 300);
    // At 700 by 300 the same margins give 700-40 = 660 wide and 300-14-20 = 266 high.
    EXPECT_EQ(log.List()->geometry(), QRect(20, 14, 660, 266)) << "the list follows every edge";
}
