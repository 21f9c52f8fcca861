/*
 * Tests the Preferences dialog inside the running application, the way a user meets it. openApp
 * starts the program, runPreferences opens the dialog through the Preferences command and runs the
 * test's user actions while it is shown; those actions must close the dialog. The test then checks
 * the program's state and the stored preferences. FixedTextMeasurer makes layout sizes
 * predictable. CountingPrefsDlg, installed before openApp, counts language choices. The static
 * helpers type into the number field, click pop-up rows and read text colours.
 */
#include "dialogs/PrefsDlg.h"
#include "DialogFixture.h"
#include "Legibility.h"
#include "app/MainMenuBar.h"
#include "app/texts/AppTextsModule.h"
#include "controls/CEditNum.h"
#include "controls/CombiEditNumStd.h"
#include "controls/STText.h"
#include "framework/graphics/TextMeasurer.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ImageWell.h"
#include "game/MW.h"
#include "update/UpdateModule.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// Compared with textColour's result, which has the alpha bits masked off, so only the red, green
// and blue parts must match.
constexpr QRgb Black = 0x000000;

// The dialog, counting the user's choices of a language.
class CountingPrefsDlg : public PrefsDlg
{
public:
    // Counts the call and then runs the dialog's own handling, so the chosen language is still
    // applied; the tests use the count to tell a user's choice from a refill of the pop-up.
    void PPLangage_Change() override
    {
        ++changes;
        PrefsDlg::PPLangage_Change();
    }
    // Calls since construction; the dialog is never recreated while a test runs, so the count
    // covers the whole test.
    int changes = 0;
};

// Measures every font alike while it lives, so that the number of rabbits
// has a size known in advance: lines 16 pixels high, 7 pixels per character.
class FixedTextMeasurer : public fw::TextMeasurer
{
public:
    int TextHeight(const QFont &) const override { return 16; }
    double StringWidth(const QFont &, const QString &text) const override
    {
        // For example "Number of rabbits" has 17 characters, so it measures 119 pixels.
        return double(text.size()) * 7;
    }

private:
    // As a member, the override is in force exactly as long as the measurer, so the measurer must
    // be declared before the layout it is meant to govern.
    const fw::ScopedOverride<const fw::TextMeasurer *> m_inForce {fw::TextMeasurerSeam, this};
};

class PrefsDlgTest : public DialogFixture
{
protected:
    // Makes the counting dialog the program's Preferences dialog before the
    // application starts.
    CountingPrefsDlg &installCountingDialog()
    {
        auto *dialog = new CountingPrefsDlg;
        // Once stored here, PrefsDlg::instance() returns this object, as the language test asserts
        // right after openApp.
        fw::InstanceSlot<PrefsDlg>() = dialog;
        fw::WindowRegistry::add(dialog);
        fw::RaiseOpen(dialog);
        return *dialog;
    }

    // Runs the Preferences command; while the dialog is open, what the user
    // does, which must close it.
    void runPreferences(const std::function<void(PrefsDlg &)> &user)
    {
        // Taken before the command runs, so the callback acts on the same object the command
        // shows.
        PrefsDlg &dialog = PrefsDlg::instance();
        whileShown(
            dialog, [] { AidePreferences()->trigger(); }, [&] { user(dialog); });
    }

    // Chooses a row of the pop-up with the mouse, as a user does.
    static void clickRow(QComboBox *popup, int row)
    {
        popup->showPopup();
        QAbstractItemView *list = popup->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        // The pop-up ignores a release that follows its opening too closely.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // Row rectangle in the list's viewport coordinates; the click lands at its centre.
        const QRect place = list->visualRect(popup->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        // A chosen row closes the list, so a still visible list means the click missed.
        EXPECT_FALSE(list->isVisible());
    }

    static QStringList rows(const QComboBox *popup)
    {
        QStringList texts;
        // Texts in row order, so a whole refill can be compared with one list.
        for (int row = 0; row < popup->count(); ++row)
            texts << popup->itemText(row);
        return texts;
    }

    static QRgb textColour(const QLineEdit *field)
    {
        return field->palette().color(QPalette::Text).rgb() & 0xFFFFFF;
    }

    static QLineEdit *numberField(PrefsDlg &dialog)
    {
        // The line edit lies inside the numeric edit, which lies inside the combined control.
        return dialog.CombiEditNumStd1()->EditNumC()->EF();
    }

    // Replaces the number of rabbits by typing.
    static void typeNumber(PrefsDlg &dialog, const QString &digits)
    {
        QLineEdit *field = numberField(dialog);
        // Focus first, so the keys go to this field.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Select-all then Backspace empties the field, so digits replace the old number; with
        // empty digits the field is left empty.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, digits);
    }
};

} // namespace

TEST_F(PrefsDlgTest, InitLaysTheDialogOutAroundTheNumberOfRabbits)
{
    // Declared before openApp, so every text measured during layout uses the fixed sizes.
    const FixedTextMeasurer measurer;
    // The field part is 50 + 10 wide and 16 x 1.5 + 10 high; the legend is
    // wider than field and arrows, so the control is the legend's width + 14
    // wide and the field's height + the legend's + 9 high, 59. It is centred
    // under the pop-up (128, 120 wide), the half pixel truncated.
    const struct
    {
        int language;
        QString legend;
        // Expected left edge and width of the number control. For English, (120 - 133) / 2 = -6.5,
        // which gives 128 - 7 = 121.
        int left, width;
    } cases[] = {
        {0, "Number of rabbits", 121, 17 * 7 + 14},
        {1, "Nombre de lapins", 125, 16 * 7 + 14},
        {2, "Anzahl der Kaninchen", 111, 20 * 7 + 14},
    };
    openApp();
    for (const auto &c : cases) {
        useLanguage(c.language);
        runPreferences([&](PrefsDlg &dialog) {
            // The second pass runs after Init has been called again on the open dialog, so it
            // checks that a repeated Init gives the same places rather than shifted ones.
            for (int pass = 1; pass <= 2; ++pass) {
                const struct
                {
                    const QWidget *control;
                    QRect place;
                } table[] = {
                    {dialog.CBUpdAtStart(), {35, 14, 306, 20}},
                    {dialog.STLangage(), {116, 44, 143, 20}},
                    {dialog.PPLangage(), {128, 68, 120, 20}},
                    {dialog.CombiEditNumStd1(), {c.left, 93, c.width, 59}},
                    {dialog.ImageWell1(), {376, 14, 140, 140}},
                    {dialog.PBOk(), {30, 172, 80, 20}},
                    {dialog.PBCancel(), {429, 172, 80, 20}},
                    {dialog.GBScaling(), {14, 149, 512, 81}},
                };
                for (const auto &row : table)
                    EXPECT_EQ(row.control->geometry(), row.place)
                        << row.control->objectName().toStdString() << ' ' << c.language << ' '
                        << pass;
                // The dialog keeps one size in every language; only the number control's width and
                // left edge change.
                EXPECT_EQ(dialog.size(), QSize(539, 212)) << c.language << ' ' << pass;
                EXPECT_EQ(dialog.CombiEditNumStd1()->STTextC()->ST()->text(), c.legend);
                EXPECT_TRUE(dialog.CBUpdAtStart()->isVisible());
                EXPECT_FALSE(dialog.GBScaling()->isVisible());
                dialog.Init();
            }
            // Closing is needed here, because runPreferences expects the user's actions to close
            // the dialog.
            dialog.PBCancel()->click();
        });
    }
}

TEST_F(PrefsDlgTest, ActivationPutsTheNumberBackAndOkHandsBackANumberOfRabbits)
{
    openApp();
    runPreferences([](PrefsDlg &dialog) {
        // 15 is the number of rabbits the program starts with; the cancel test checks the same
        // value.
        EXPECT_EQ(numberField(dialog)->text(), "15");
        typeNumber(dialog, "9");
        EXPECT_EQ(dialog.CombiEditNumStd1()->GetValue(), 9);
        // Reactivating reloads the opening value, so the 9 typed before is lost.
        reactivate(dialog);
        EXPECT_EQ(numberField(dialog)->text(), "15") << "the value the dialog was opened with";
        typeNumber(dialog, "9");
        QTest::mouseClick(dialog.PBOk(), Qt::LeftButton);
    });
    EXPECT_EQ(MW::instance().NbrPictures, 9);
    // In the stored preferences the value is the line after its key.
    EXPECT_EQ(prefsLines().value(prefsLines().indexOf("NbrPictures") + 1), "9");

    // An emptied field reads 0, and the caller may hand in any number: OK
    // hands back one that a game can have.
    const struct
    {
        int given;
        QString typed;
        int taken;
    } cases[] = {{9, "", 8}, {40, "", 8}, {3, "9", 9}};
    for (const auto &c : cases) {
        MW::instance().NbrPictures = c.given;
        runPreferences([&](PrefsDlg &dialog) {
            EXPECT_EQ(numberField(dialog)->text(), QString::number(c.given));
            typeNumber(dialog, c.typed);
            QTest::mouseClick(dialog.PBOk(), Qt::LeftButton);
        });
        EXPECT_EQ(MW::instance().NbrPictures, c.taken) << c.given << ' ' << c.typed.toStdString();
    }
    // Above the range: OK without typing hands back 25.
    MW::instance().NbrPictures = 40;
    runPreferences([](PrefsDlg &dialog) { QTest::mouseClick(dialog.PBOk(), Qt::LeftButton); });
    EXPECT_EQ(MW::instance().NbrPictures, 25) << "untouched";
}

TEST_F(PrefsDlgTest, ARangeMessageClosingPutsTheStoredNumberBackInBlack)
{
    // Nothing activates the dialog again when a message closes here: no
    // window manager runs on this platform.
    openApp();
    const struct
    {
        int given;
        QString typed;
        std::size_t messages;
    } cases[] = {{12, "99", 1}, {12, "7", 1}, {12, "30", 2}, {40, "-", 1}};
    for (const auto &c : cases) {
        MW::instance().NbrPictures = c.given;
        // Cleared for each case, so the message count covers only this case's typing.
        boxes.shown.clear();
        runPreferences([&](PrefsDlg &dialog) {
            typeNumber(dialog, c.typed);
            // "99" passes through 9, which is in range, so only one message is shown.
            EXPECT_EQ(boxes.shown.size(), c.messages) << c.typed.toStdString();
            // The field shows the value it was opened with, not that value clamped into range: 40
            // stays 40.
            EXPECT_EQ(numberField(dialog)->text(), QString::number(c.given))
                << c.typed.toStdString();
            EXPECT_EQ(textColour(numberField(dialog)), Black) << c.typed.toStdString();
            QTest::mouseClick(dialog.PBOk(), Qt::LeftButton);
        });
        // For example 40 becomes 25 and 12 stays 12.
        const int stored = std::clamp(c.given, 8, 25);
        EXPECT_EQ(MW::instance().NbrPictures, stored) << "what the field shows";

        // Reopening shows the stored, clamped number, still in black.
        runPreferences([&](PrefsDlg &dialog) {
            EXPECT_EQ(numberField(dialog)->text(), QString::number(stored));
            EXPECT_EQ(textColour(numberField(dialog)), Black);
            QTest::mouseClick(dialog.PBCancel(), Qt::LeftButton);
        });
    }
}

TEST_F(PrefsDlgTest, EachChoiceOfALanguageAppliesItAtOnceAndARefillIsNoChoice)
{
    // Must come before openApp, so that the program uses the counting dialog.
    CountingPrefsDlg &dialog = installCountingDialog();
    openApp();
    ASSERT_EQ(&PrefsDlg::instance(), &dialog);
    // The test environment starts with language 2 chosen automatically.
    ASSERT_EQ(AppLanguage, 2);
    ASSERT_TRUE(LanguageIsAutomatic);
    runPreferences([&](PrefsDlg &) {
        EXPECT_EQ(dialog.changes, 0) << "opening refills the pop-up";
        EXPECT_EQ(dialog.PPLangage()->currentIndex(), 0);

        // Rows are Automatic, English, French, German, so row 1 sets language 0.
        clickRow(dialog.PPLangage(), 1);
        EXPECT_EQ(dialog.changes, 1);
        EXPECT_EQ(AppLanguage, 0);
        EXPECT_FALSE(LanguageIsAutomatic);
        EXPECT_EQ(MenuOpen()->text(), "Open");
        EXPECT_EQ(AideMenu()->text(), "Help");
        EXPECT_EQ(dialog.windowTitle(), "Preferences");
        EXPECT_EQ(dialog.STLangage()->text(), "Langage choice");
        EXPECT_EQ(dialog.PBCancel()->text(), "Cancel");
        EXPECT_EQ(dialog.CBUpdAtStart()->text(), "Check for updates at start");
        EXPECT_EQ(rows(dialog.PPLangage()),
                  QStringList({"Automatic", "English", "French", "German"}));
        EXPECT_EQ(dialog.PPLangage()->currentIndex(), 1);

        // Down moves to the French row, language 1, and counts as a choice just like a click.
        QTest::keyClick(dialog.PPLangage(), Qt::Key_Down);
        EXPECT_EQ(dialog.changes, 2);
        EXPECT_EQ(AppLanguage, 1);
        EXPECT_EQ(MenuOpen()->text(), "Ouvrir");
        EXPECT_EQ(dialog.windowTitle(), "Préférences");
        EXPECT_EQ(dialog.PBCancel()->text(), "Annuler");
        EXPECT_EQ(dialog.PPLangage()->currentIndex(), 2);

        // Refills by the program: an activation, and the language applied again.
        reactivate(dialog);
        dialog.FixeLangage();
        EXPECT_EQ(dialog.changes, 2);
        EXPECT_EQ(dialog.PPLangage()->currentIndex(), 2);

        // The automatic row takes the system's language.
        clickRow(dialog.PPLangage(), 0);
        EXPECT_EQ(dialog.changes, 3);
        EXPECT_EQ(AppLanguage, 2);
        EXPECT_TRUE(LanguageIsAutomatic);
        EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
        EXPECT_EQ(MenuOpen()->text(), "Öffnen");
        EXPECT_EQ(ClippedTexts(&dialog), QStringList()) << "the longer legend has its room";
        EXPECT_LE(std::abs(dialog.CombiEditNumStd1()->geometry().center().x()
                           - dialog.PPLangage()->geometry().center().x()),
                  1)
            << "and stays centred under the pop-up";
        // End picks the German row. The language number stays 2, but the choice now counts as
        // explicit.
        QTest::keyClick(dialog.PPLangage(), Qt::Key_End);
        EXPECT_EQ(dialog.changes, 4);
        EXPECT_FALSE(LanguageIsAutomatic);
        QTest::mouseClick(dialog.PBOk(), Qt::LeftButton);
    });
    EXPECT_EQ(AppLanguage, 2) << "OK keeps the language chosen";
    EXPECT_FALSE(LanguageIsAutomatic);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PrefsDlgTest, OkWritesThePreferencesAndEveryWayOfCancellingWritesNothing)
{
    App &app = openApp();
    const QByteArray stored = prefsBytes();
    ASSERT_FALSE(stored.isEmpty());
    const double factor = MW::instance().Factor;
    // Three ways to cancel: the Cancel button, Escape, and closing the window.
    const std::function<void(PrefsDlg &)> cancels[] = {
        [](PrefsDlg &dialog) { QTest::mouseClick(dialog.PBCancel(), Qt::LeftButton); },
        [](PrefsDlg &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](PrefsDlg &dialog) { dialog.close(); },
    };
    for (const auto &cancel : cancels) {
        runPreferences([&](PrefsDlg &dialog) {
            // Down from the automatic row picks English.
            QTest::keyClick(dialog.PPLangage(), Qt::Key_Down);
            EXPECT_EQ(MenuOpen()->text(), "Open") << "English, applied at once";
            QTest::mouseClick(dialog.CBUpdAtStart(), Qt::LeftButton);
            EXPECT_TRUE(dialog.CBUpdAtStart()->isChecked());
            typeNumber(dialog, "9");
            cancel(dialog);
        });
        // After each way of cancelling, the stored bytes and every setting changed in the dialog
        // are back as before.
        EXPECT_FALSE(PrefsDlg::instance().Ok);
        EXPECT_EQ(prefsBytes(), stored);
        EXPECT_EQ(AppLanguage, 2);
        EXPECT_TRUE(LanguageIsAutomatic);
        EXPECT_EQ(MenuOpen()->text(), "Öffnen");
        EXPECT_FALSE(CheckAtStart);
        EXPECT_EQ(MW::instance().NbrPictures, 15);
        EXPECT_EQ(MW::instance().Factor, factor);
        EXPECT_EQ(app.Longueur, 135.0);
    }

    runPreferences([](PrefsDlg &dialog) {
        // Reopening after a cancel shows the settings as they were before it.
        EXPECT_FALSE(dialog.CBUpdAtStart()->isChecked()) << "the caller's setting again";
        EXPECT_EQ(dialog.PPLangage()->currentIndex(), 0) << "the automatic row again";
        EXPECT_EQ(numberField(dialog)->text(), "15");
        QTest::mouseClick(dialog.CBUpdAtStart(), Qt::LeftButton);
        QTest::mouseClick(dialog.PBOk(), Qt::LeftButton);
    });
    EXPECT_TRUE(CheckAtStart);
    EXPECT_NE(prefsBytes(), stored);
    const QStringList lines = prefsLines();
    EXPECT_EQ(lines.value(lines.indexOf("CheckAtStart") + 1), "true");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PrefsDlgTest, EveryTextFitsInEachLanguage)
{
    // Loads the game's resources before the program starts, so the texts are checked with them.
    useGameResources();
    openApp();
    for (const int language : {0, 1, 2}) {
        useLanguage(language);
        runPreferences([&](PrefsDlg &dialog) {
            expectLegible(&dialog, dialog.ImageWell1());
            dialog.PBCancel()->click();
        });
    }
}
