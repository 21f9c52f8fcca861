/*
 * Tests that SetAppTexts fills the menu bar, a set of global text strings and the labels of
 * windows that are made on first use, for the three languages 0, 1 and 2 that the cases list as
 * English, French and German. It also tests that start-up picks the language from the system
 * language list, and that a language outside those three changes no text while the
 * language-independent steps still run. The fixture gathers texts from three places (the menu
 * actions, a fixed list of Txt globals and four dialog labels), so one snapshot can be compared
 * with another. Each test assigns AppLanguage before calling SetAppTexts, because that call reads
 * it. Tests that check the very first call return early unless InFreshProcess holds.
 */
#include "app/MainMenuBar.h"
#include "app/recent/WRecents.h"
#include "app/texts/AboutSettings.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "framework/ui/WindowRegistry.h"
#include "game/DlgInfos.h"
#include "game/MW.h"
#include "support/AppFixture.h"
#include "support/FreshProcess.h"
#include "update/UpdateDlg.h"
#include "update/UpdateModule.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

// Adds only static helpers that snapshot texts; setup and teardown come from AppFixture.
class AppTextsTest : public AppFixture
{
protected:
    // Each entry is "objectName=text", so two actions with the same caption but different names
    // still count as different entries; the list follows the order findChildren returns.
    static QStringList menuTexts()
    {
        QStringList texts;
        for (const QAction *action : MainMenuBar::instance().findChildren<QAction *>())
            texts << action->objectName() + '=' + action->text();
        return texts;
    }

    // Dereferences each global at call time, so the list holds the values left by the latest
    // SetAppTexts; if every global is empty, joining the list gives an empty string.
    static QStringList textGlobals()
    {
        QStringList texts;
        for (const QString *global : {&TxtAbout,
                                      &TxtPreferences,
                                      &TxtScreenCalibration,
                                      &TxtMm,
                                      &TxtInches,
                                      &TxtLangageChoice,
                                      &TxtVersion,
                                      &TxtLocalIP,
                                      &TxtForUpdates,
                                      &TxtAboutText,
                                      &TxtErrDestNotExist,
                                      &TxtErrFileNotFound,
                                      &TxtErrAccessDenied,
                                      &TxtErrOutOfMemory,
                                      &TxtErrFileInUse,
                                      &TxtErrInvalidName,
                                      &TxtWarning,
                                      &TxtReadError,
                                      &TxtErrUnknownIO,
                                      &TxtOk,
                                      &TxtCancel,
                                      &TxtErrReadWrite,
                                      &TxtFatalError,
                                      &TxtAutomatic,
                                      &TxtEnglish,
                                      &TxtFrench,
                                      &TxtGerman,
                                      &TxtSparkleInitFailed})
            texts << *global;
        return texts;
    }

    // Every text that SetAppTexts and the setters it runs may change.
    static QStringList allTexts()
    {
        // The dialog accessors go through instance(), so calling this helper makes AboutDlg and
        // PrefsDlg if they do not exist yet.
        return menuTexts() + textGlobals()
               + QStringList {AboutDlg::instance().STemailTo()->text(),
                              PrefsDlg::instance().CBUpdAtStart()->text(),
                              PrefsDlg::instance().PBOk()->text(),
                              PrefsDlg::instance().PBCancel()->text()};
    }
};

} // namespace

TEST_F(AppTextsTest, StartUpShowsTheWholeBarInTheSystemLanguage)
{
    const struct
    {
        QStringList system;
        // The AppLanguage index that start-up is expected to choose from the system list, for
        // example "fr" leading to 1.
        int language;
        QString file, open, quit, selectAll, help, about, preferences, checkUpdate;
        QString cancel, emailTo, updateAtStart;
    } cases[] = {
        {{"en-US", "en"},
         0,
         "File",
         "Open",
         "Quit",
         "Select All",
         "Help",
         "About Tumbledrake...",
         "Preferences...",
         "Check for update",
         "Cancel",
         "Suggestions and comments, write to:",
         "Check for updates at start"},
        {{"fr-FR", "fr"},
         1,
         "&Fichier",
         "Ouvrir",
         "Quitter",
         "Tout Sélectionner",
         "Aide",
         "À propos de Tumbledrake...",
         "Préférences...",
         "Vérifier les mises à jour",
         "Annuler",
         "Suggestions et remarques, écrivez à:",
         "Vérifier les mises à jour au démarrage"},
        {{"de-DE", "de"},
         2,
         "Ablage",
         "Öffnen",
         "Beenden",
         "Alles auswählen",
         "Hilfe",
         "Über Tumbledrake...",
         "Einstellungen ...",
         "Nach Updates suchen",
         "Abbrechen",
         "Anregungen und Anmerkungen schreiben Sie bitte an:",
         "Nach Updates beim Start"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // The override is scoped to one loop pass, so one case's system list is gone before the
        // next case starts.
        const fw::ScopedOverride system(SystemLanguagesSeam, c.system);
        useTestResources();
        openApp();
        EXPECT_EQ(AppLanguage, c.language);
        // The language was chosen from the system list and not stored by the user, so the
        // automatic flag stays set.
        EXPECT_TRUE(LanguageIsAutomatic);

        const MainMenuBar &bar = MainMenuBar::instance();
        EXPECT_EQ(bar.menu("FichierMenu")->title(), c.file);
        EXPECT_EQ(MenuOpen()->text(), c.open);
        EXPECT_EQ(FindMenuItem("FileQuit")->text(), c.quit);
        EXPECT_EQ(EditSelectAll()->text(), c.selectAll);
        EXPECT_EQ(bar.menu("AideMenu")->title(), c.help);
        EXPECT_EQ(AideApropos()->text(), c.about);
        EXPECT_EQ(AidePreferences()->text(), c.preferences);
        EXPECT_EQ(MenuCheckUpdate()->text(), c.checkUpdate);
        EXPECT_EQ(PrefsDlg::instance().PBCancel()->text(), c.cancel);
        // The OK label is "Ok" in every language, so it is checked against a constant and not a
        // case field.
        EXPECT_EQ(PrefsDlg::instance().PBOk()->text(), "Ok");
        EXPECT_EQ(AboutDlg::instance().STemailTo()->text(), c.emailTo);
        EXPECT_EQ(PrefsDlg::instance().CBUpdAtStart()->text(), c.updateAtStart);

        // Gives the next case a new app, as the test runner does between tests; the runner's own
        // TearDown still follows the last SetUp.
        TearDown();
        SetUp();
    }
}

// Switches language on a running app and checks exact spacing and punctuation, for example the
// German version text has no trailing space while the English and French ones do.
TEST_F(AppTextsTest, TextsKeepTheirExactFormInEachLanguage)
{
    const struct
    {
        int language;
        // Trailing spaces are part of the expected values: the About menu item is TxtAbout with
        // the program name appended directly, so that space is the only separator.
        QString version, unknownIO, readWrite, about;
        // Joined with '\n' to give TxtAboutText; the German list holds an empty entry, which gives
        // two line breaks in a row.
        QStringList aboutLines;
    } cases[] = {
        {0,
         "Version ",
         "Unknown error I/O ",
         "Error Read/Write. file: ",
         "About ",
         {"     Tumbledrake is a game for small children to learn the handling of the mouse.",
          "     Type F1 for access to the help file.", "     Modification date: September 17, 2013",
          "           Creation date: September 2, 2013"}},
        {1,
         "Version ",
         "Erreur inconnue E/S ",
         "Erreur Lecture/Ecriture. Fichier: ",
         "À propos de ",
         {"     Tumbledrake est un jeu pour petits enfants pour l'apprentissage de la manipulation "
          "de la souris.",
          "     Tapez F1 fpour accéder au fichier d'aide.",
          "     Date de modification: 17 septembre 2013",
          "            Date de création: 2 septembre 2013"}},
        {2,
         "Version",
         "Unbekannter Fehler I / O",
         "Fehler Lesen/Schreiben. Datei: ",
         "Über ",
         {"   Tumbledrake ist ein Spiel für kleine Kinder, um den Umgang mit der Maus lernen.",
          "   Geben Sie F1 für Zugriff in der Hilfe.", "",
          "   Datum der Änderung: 17. September 2013",
          "         Erstellungsdatum: 2. September 2013"}},
    };
    startApp();
    // From one language to the next, as the Preferences pop-up does.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        AppLanguage = c.language;
        // Runs on windows and menus that already exist, the same path a language change takes at
        // run time.
        SetAppTexts();
        EXPECT_EQ(TxtVersion, c.version);
        EXPECT_EQ(TxtErrUnknownIO, c.unknownIO);
        EXPECT_EQ(TxtErrReadWrite, c.readWrite);
        EXPECT_EQ(TxtAbout, c.about);
        EXPECT_EQ(AideApropos()->text(), c.about + "Tumbledrake...");
        // join puts '\n' only between entries, so four English lines give three breaks and none at
        // the end.
        EXPECT_EQ(TxtAboutText, c.aboutLines.join('\n')) << "no line ending after the last line";
    }
}

TEST_F(AppTextsTest, TheAboutLinksAreSetAndTheDialogsTakeTheirTextsWhenFirstMade)
{
    // The zero checks that follow hold only before the first SetAppTexts of the process.
    if (!InFreshProcess())
        return;
    startApp();
    // StdControlHeight and MsgResultYes stay zero until SetAppTexts sets them.
    EXPECT_EQ(StdControlHeight, 0);
    EXPECT_EQ(MsgResultYes, 0);

    SetAppTexts();
    AppLanguage = 1;
    // English and then French: dialogs made after these two calls must show French, the last
    // call's texts.
    SetAppTexts();
    // Nothing has opened them yet: they are made when first used, hidden, with
    // the texts of the last call.
    EXPECT_FALSE(fw::InstanceExists<AboutDlg>());
    EXPECT_FALSE(fw::InstanceExists<PrefsDlg>());
    // instance() makes each dialog here, hidden.
    AboutDlg *about = &AboutDlg::instance();
    PrefsDlg *prefs = &PrefsDlg::instance();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(prefs->isVisible());
    EXPECT_EQ(about->STemailTo()->text(), "Suggestions et remarques, écrivez à:");
    EXPECT_EQ(prefs->PBCancel()->text(), "Annuler");
    EXPECT_EQ(prefs->PBOk()->text(), "Ok");

    // The expected links are built from the AboutSettings values, not from fixed strings.
    const QString site = QStringView(AboutSettings::WebSiteAddress).toString();
    EXPECT_TRUE(site.startsWith("https://"));
    // SetAppTexts appends paths that begin with '/', so an address ending in '/' would give a
    // doubled slash.
    EXPECT_FALSE(site.endsWith('/'));
    EXPECT_EQ(WebSiteURL, site + "/index.html");
    EXPECT_EQ(MailtoLink, "mailto:" + QStringView(AboutSettings::EmailAddress).toString());
    EXPECT_EQ(about->STmailName()->text(), QStringView(AboutSettings::AuthorName).toString());
    EXPECT_EQ(TxtCopyright, QStringView(AboutSettings::NoticeLine).toString());
    EXPECT_EQ(UpdateBaseURL, site + "/Tumbledrake/");

    // Made, they take every later call's texts at once.
    AppLanguage = 0;
    SetAppTexts();
    // instance() returns the same object, so a later call changes the existing widgets in place.
    EXPECT_EQ(&AboutDlg::instance(), about) << "later calls reuse the windows";
    EXPECT_EQ(&PrefsDlg::instance(), prefs);
    EXPECT_EQ(about->STemailTo()->text(), "Suggestions and comments, write to:");
    EXPECT_EQ(prefs->PBCancel()->text(), "Cancel");
}

TEST_F(AppTextsTest, EveryLabelledWindowIsMadeOnlyWhenUsedAndShowsTheLastLanguage)
{
    startApp();
    AppLanguage = 1;
    SetAppTexts();
    AppLanguage = 2;
    SetAppTexts();
    // The author name is the same in both languages, so its row checks only that the window is
    // made with that name.
    const QString author = QStringView(AboutSettings::AuthorName).toString();
    // One text of each window that differs from the one it is built with.
    const struct
    {
        const char *window;
        // Taken when the table is built, before any lambda runs; a text() call in one row that
        // makes a window therefore cannot flip a later row's flag, and both PrefsDlg rows record
        // the state before any window was made.
        bool made;
        std::function<QString()> text;
        QString german, english;
    } windows[] = {
        {"AboutDlg", fw::InstanceExists<AboutDlg>(),
         [] { return AboutDlg::instance().STmailName()->text(); }, author, author},
        {"PrefsDlg", fw::InstanceExists<PrefsDlg>(),
         [] { return PrefsDlg::instance().PBCancel()->text(); }, "Abbrechen", "Cancel"},
        {"PrefsDlg", fw::InstanceExists<PrefsDlg>(),
         [] { return PrefsDlg::instance().CBUpdAtStart()->text(); }, "Nach Updates beim Start",
         "Check for updates at start"},
        {"WRecents", fw::InstanceExists<WRecents>(),
         [] { return WRecents::instance().windowTitle(); }, "Zuletzt geöffneten Dateien",
         "Recent files"},
        {"DlgInfos", fw::InstanceExists<DlgInfos>(),
         [] { return DlgInfos::instance().windowTitle(); }, "Anleitungen", "User guide"},
        {"WEventLog", fw::InstanceExists<WEventLog>(),
         [] { return WEventLog::instance().windowTitle(); }, "Bericht der Ereignisse",
         "Events Log"},
        {"WLoadUpdate", fw::InstanceExists<WLoadUpdate>(),
         [] { return WLoadUpdate::instance().windowTitle(); }, "Herunterladen", "Downloading"},
        {"UpdateDlg", fw::InstanceExists<UpdateDlg>(),
         [] { return UpdateDlg::instance().windowTitle(); }, "Update-Prüfung aus",
         "Checking update"},
    };
    for (const auto &w : windows) {
        // The check comes before text() because that lambda calls instance(), which makes the
        // window.
        EXPECT_FALSE(w.made) << w.window << ": no text setter makes a window";
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(w.text().toStdString(), w.german.toStdString()) << w.window;
    }

    // Made, they follow every later language at once.
    AppLanguage = 0;
    SetAppTexts();
    // Every window now exists, so this shows that SetAppTexts updates windows that were already
    // made.
    for (const auto &w : windows)
        EXPECT_EQ(w.text().toStdString(), w.english.toStdString()) << w.window;
}

TEST_F(AppTextsTest, ALanguageOutsideTheTableChangesNoTextWhileTheOtherStepsRun)
{
    if (!InFreshProcess())
        return;
    useTestResources();
    startApp();
    // The menus as built, before any SetAppTexts has run in this process.
    const QStringList designTexts = menuTexts();

    // 3 is one past 2, the last language index that has texts.
    AppLanguage = 3;
    SetAppTexts();
    // The first call: the menus as built, no text anywhere else.
    EXPECT_EQ(menuTexts(), designTexts);
    // An empty join means every global in the list is still empty.
    EXPECT_EQ(textGlobals().join(QString()), QString());
    EXPECT_EQ(PrefsDlg::instance().PBOk()->text(), QString());
    EXPECT_EQ(PrefsDlg::instance().PBCancel()->text(), QString());
    // The labels keep the text they were built with: the checkbox has its placeholder and the
    // about label already holds German.
    EXPECT_EQ(PrefsDlg::instance().CBUpdAtStart()->text(), "Sans_titre");
    EXPECT_EQ(AboutDlg::instance().STemailTo()->text(),
              "Anregungen und Anmerkungen schreiben Sie bitte an:");
    // The steps that do not depend on the language ran.
    EXPECT_EQ(StdControlHeight, 20);
    // The message result codes are set to 1 through 7 whatever the language.
    EXPECT_EQ(std::vector<int>({MsgResultOk, MsgResultCancel, MsgResultAbort, MsgResultRetry,
                                MsgResultIgnore, MsgResultYes, MsgResultNo}),
              std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(MailtoLink.isEmpty());
    EXPECT_FALSE(TxtCopyright.isEmpty());
    // The main window's button height matches StdControlHeight, which shows that the game's text
    // step ran.
    EXPECT_EQ(MW::instance().PBGo()->height(), 20) << "the game texts ran";

    // After English, another unknown language keeps the English texts.
    AppLanguage = 0;
    SetAppTexts();
    const QStringList english = allTexts();
    // -1 is also outside the table, this time below it, and it must leave the English texts from
    // the previous call untouched.
    AppLanguage = -1;
    SetAppTexts();
    // Both dialogs already exist from earlier calls, so this second snapshot makes no new window.
    EXPECT_EQ(allTexts(), english);
    EXPECT_EQ(FindMenuItem("FileQuit")->text(), "Quit");
}
