/*
 * Tests the automatic interface language. AutoLanguage and LookupAutoLangage turn the system's
 * locale names, supplied through SystemLanguagesSeam, into a language index. The Preferences
 * pop-up offers an Automatic row above English, French and German. Each test overrides the system
 * languages with a ScopedOverride for its own scope and sets the globals AppLanguage and
 * LanguageIsAutomatic directly, so the results depend only on each case table. The pop-up tests
 * first start the application and call SetAppTexts, so the menu and dialog texts exist before any
 * language change is checked.
 */
#include "app/MainMenuBar.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/PrefsDlg.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class AutoLangTest : public AppFixture
{
protected:
    // Collects the pop-up's item texts in row order, so a whole list can be compared in one
    // assertion.
    static QStringList rows(const QComboBox *popup)
    {
        QStringList texts;
        for (int i = 0; i < popup->count(); ++i)
            texts << popup->itemText(i);
        return texts;
    }
};

} // namespace

TEST_F(AutoLangTest, AutomaticLanguageFollowsTheSystemLocales)
{
    // As QLocale gives them for LANG, LC_ALL, LC_MESSAGES and LANGUAGE.
    const struct
    {
        QStringList system;
        // The expected index is 0 for English, 1 for French and 2 for German. An empty list, "C",
        // or only languages the program lacks gives 0.
        int language;
    } cases[] = {
        {{"en-US", "en-Latn-US", "en"}, 0},
        {{"en-GB"}, 0},
        {{"fr-FR", "fr-Latn-FR", "fr"}, 1},
        {{"fr-CA", "fr-Latn-CA"}, 1},
        {{"de-DE", "de-Latn-DE", "de"}, 2},
        {{"de-AT", "de-Latn-AT"}, 2},
        {{"C"}, 0},
        {{}, 0},
        {{"es-ES", "es-Latn-ES", "es"}, 0},
        {{"ja-JP"}, 0},
        // LANGUAGE=es:de: the first language the program has decides.
        {{"es", "es-Latn-ES", "es-ES", "de", "de-Latn-DE", "de-DE"}, 2},
        {{"fr", "de"}, 1},
    };
    for (const auto &c : cases) {
        // The override lasts one loop iteration, so each case sees only its own list.
        const fw::ScopedOverride system(SystemLanguagesSeam, c.system);
        // Presetting the flag to false and AppLanguage to 5 shows what the call changes:
        // AutoLanguage sets only the flag and returns the index, and the caller does the
        // assignment.
        LanguageIsAutomatic = false;
        AppLanguage = 5;
        EXPECT_EQ(AutoLanguage(), c.language) << c.system.join(',').toStdString();
        EXPECT_TRUE(LanguageIsAutomatic);
        EXPECT_EQ(AppLanguage, 5) << "the caller assigns the language";
    }
}

TEST_F(AutoLangTest, LookupGivesTheConstantsValueForALanguage)
{
    // Whatever the argument, the system list is "de-CH", which only the empty-argument case below
    // consults.
    const fw::ScopedOverride system(SystemLanguagesSeam, QStringList {"de-CH"});
    const std::pair<QString, QString> cases[] = {
        {"en", "0"},         {"fr", "1"}, {"de", "2"}, {"FR", "1"}, {"fr_BE.UTF-8", "1"},
        {"de-Latn-DE", "2"}, {"it", ""},  {"C", ""},   {"f", ""},   {"", "2"},
    };
    // Case and region or encoding suffixes do not matter, so "FR" and "fr_BE.UTF-8" give "1". The
    // inputs "it", "C" and the lone letter "f" give an empty value. An empty argument falls back
    // to the system's "de-CH" and gives "2".
    for (const auto &[language, value] : cases)
        EXPECT_EQ(LookupAutoLangage(language), value) << language.toStdString();
    // The list passed as second argument is searched in place of the system's. "pt-BR" has no
    // matching language, so "fr-FR" decides and the result is "1".
    EXPECT_EQ(LookupAutoLangage("", {"pt-BR", "fr-FR"}), "1");
}

TEST_F(AutoLangTest, FillingThePopupSelectsTheCurrentLanguageAndIsNoUserChoice)
{
    // The app is started and its texts are set in English first, so the menu item checked at the
    // end starts as "Open".
    startApp();
    AppLanguage = 0;
    SetAppTexts();
    // A handler run by the fill would switch to the system's French.
    const fw::ScopedOverride system(SystemLanguagesSeam, QStringList {"fr-FR"});
    // The dialog is never shown in this test, so only FillLanguagePopup fills this pop-up.
    QComboBox *popup = PrefsDlg::instance().PPLangage();

    const struct
    {
        bool automatic;
        int language;
        // The expected row is 0 whenever the language is automatic, and otherwise the language
        // plus one; for example, German 2 gives row 3. Language 7 has no row and gives -1, and -1
        // gives row 0.
        int row;
    } cases[] = {
        {true, 0, 0},  {true, 2, 0},  {true, 7, 0},   {false, 0, 1},
        {false, 1, 2}, {false, 2, 3}, {false, 7, -1}, {false, -1, 0},
    };
    for (const auto &c : cases) {
        LanguageIsAutomatic = c.automatic;
        AppLanguage = c.language;
        // Filling twice must still give exactly four rows, so a fill replaces the items rather
        // than appending them. Neither fill may change the language or its flag.
        FillLanguagePopup();
        FillLanguagePopup();
        EXPECT_EQ(rows(popup), QStringList({"Automatic", "English", "French", "German"}));
        EXPECT_EQ(popup->currentIndex(), c.row) << c.automatic << ' ' << c.language;
        EXPECT_EQ(LanguageIsAutomatic, c.automatic);
        EXPECT_EQ(AppLanguage, c.language);
    }
    // The item still reads "Open", so no fill ran the handler that would have switched to the
    // system's French.
    EXPECT_EQ(FindMenuItem("MenuOpen")->text(), "Open");
}

TEST_F(AutoLangTest, ChoosingARowAppliesTheLanguageAtOnce)
{
    startApp();
    const fw::ScopedOverride system(SystemLanguagesSeam, QStringList {"de-DE"});
    AppLanguage = 0;
    LanguageIsAutomatic = false;
    SetAppTexts();
    PrefsDlg &dialog = PrefsDlg::instance();
    dialog.show();
    QComboBox *popup = dialog.PPLangage();
    // The Automatic row shifts every language down by one, so English, not automatic, is row 1.
    ASSERT_EQ(popup->currentIndex(), 1) << "Init filled the pop-up on opening";

    // English to French, the way a user does it.
    QTest::keyClick(popup, Qt::Key_Down);
    // The key press alone, without OK, applies French: the pop-up rows, the window title, the
    // label and the menu item are all in French already.
    EXPECT_EQ(AppLanguage, 1);
    EXPECT_FALSE(LanguageIsAutomatic);
    EXPECT_EQ(rows(popup), QStringList({"Automatique", "Anglais", "Français", "Allemand"}));
    EXPECT_EQ(popup->currentIndex(), 2);
    EXPECT_EQ(dialog.windowTitle(), "Préférences");
    EXPECT_EQ(dialog.STLangage()->text(), "Choix du langage");
    EXPECT_EQ(FindMenuItem("MenuOpen")->text(), "Ouvrir");

    // The automatic row takes the system's language.
    QTest::keyClick(popup, Qt::Key_Home);
    // Row 0 sets the flag and takes AutoLanguage's answer for the system's "de-DE", which is
    // German (2).
    EXPECT_EQ(AppLanguage, 2);
    EXPECT_TRUE(LanguageIsAutomatic);
    EXPECT_EQ(rows(popup), QStringList({"Automatik", "Englisch", "Französisch", "Deutsch"}));
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(FindMenuItem("MenuOpen")->text(), "Öffnen");
    // No message box appeared, and Cancel closes the dialog with Ok left false.
    EXPECT_TRUE(boxes.shown.empty());
    dialog.PBCancel()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Ok);
}
