#include "app/MainMenuBar.h"
#include "app/PrinterSetup.h"
#include "app/recent/RecentFilesModule.h"
#include "app/texts/AppTextsModule.h"
#include "dialogs/PrefsDlg.h"
#include "game/MW.h"
#include "support/CoreFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Qt's own texts as the user meets them: the page-setup dialog, the
// erase-recent question, the open dialog and the File menu's shortcuts.
struct QtTexts
{
    std::string pageSetupTitle, pageSetupCancel;
    std::string yes, no;
    std::string openTitle;
    std::string openShortcut;
};

const QtTexts German {"Seite einrichten", "Abbrechen", "&Ja", "&Nein", "Öffnen", "Strg+O"};
const QtTexts French {"Mise en page", "Annuler", "&Oui", "&Non", "Ouvrir", "Ctrl+O"};

// A German system with the language on automatic, one recent file (for the
// erase question) and Qt's page setup.
class QtTextsTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        writePrefs(Prefs({makeDocument("Alpha/x.bef")}, "1"));
    }

    // Runs the command and, once it waits for the user, what.
    static void whileWaiting(QAction *command, const std::function<void()> &what)
    {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, what);
        timer.start(0);
        command->trigger();
        EXPECT_FALSE(timer.isActive()) << command->objectName().toStdString();
    }

    // Runs the command; the modal window it opens, of type Window, is read, then closed.
    template<class Window>
    static void readModal(QAction *command, const std::function<void(Window &)> &read)
    {
        whileWaiting(command, [&] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            read(*window);
        });
    }

    static void expectQtTexts(const QtTexts &expected, const char *when)
    {
        SCOPED_TRACE(when);
        readModal<QDialog>(FilePrtOptions(), [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), expected.pageSetupTitle);
            const auto *buttons = dialog.findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(),
                      expected.pageSetupCancel);
            dialog.reject();
        });

        {
            const fw::ScopedOverride qtBoxes(fw::MessageBoxServiceSeam, nullptr);
            readModal<QMessageBox>(RecentMenuItem->actions().last(), [&](QMessageBox &box) {
                EXPECT_EQ(box.text(), TxtConfirmEraseRecents) << "the program's own words";
                EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), expected.yes);
                EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), expected.no);
                box.button(QMessageBox::No)->click();
            });
        }
        EXPECT_EQ(RecentCount, 1);

        readModal<QFileDialog>(MenuOpen(), [&](QFileDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), expected.openTitle);
            dialog.reject();
        });

        expectFileMenuShortcuts(expected);
    }

    // The File menu, built in an earlier language, draws the shortcuts in
    // the new one: it names them so and is as wide as a menu made now.
    static void expectFileMenuShortcuts(const QtTexts &expected)
    {
        EXPECT_EQ(MenuOpen()->shortcut().toString(QKeySequence::NativeText).toStdString(),
                  expected.openShortcut);
        QMenu *file = MainMenuBar::instance().menu(QStringLiteral("FichierMenu"));
        QMenu fresh;
        fresh.addActions(file->actions());
        EXPECT_EQ(file->sizeHint().width(), fresh.sizeHint().width());
    }

    // Chooses the row of the language pop-up in Preferences, then OK or Cancel.
    static void chooseLanguageInPreferences(int row, bool ok,
                                            const std::function<void()> &meanwhile)
    {
        MW::instance().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::instance()));
        whileWaiting(AidePreferences(), [&] {
            PrefsDlg &dialog = PrefsDlg::instance();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.PPLangage()->setCurrentIndex(row);
            emit dialog.PPLangage()->activated(row);
            meanwhile();
            (ok ? dialog.PBOk() : dialog.PBCancel())->click();
        });
    }

    // The Qt page setup, made at start-up.
    const fw::ScopedOverride<PrinterSetupFactory> m_qtPageSetup {PrinterSetupFactorySeam,
                                                                 PrinterSetupFactory()};
};

} // namespace

TEST_F(QtTextsTest, QtTextsFollowTheInterfaceLanguage)
{
    openApp();
    ASSERT_EQ(AppLanguage, 2);
    ASSERT_EQ(RecentCount, 1);
    expectQtTexts(German, "German from the system");

    chooseLanguageInPreferences(2, true, [] {
        EXPECT_EQ(AppLanguage, 1);
        expectFileMenuShortcuts(French);
    });
    expectQtTexts(French, "French chosen in Preferences");

    // A cancelled dialog puts back the language, Qt's texts with it.
    chooseLanguageInPreferences(3, false, [] { expectFileMenuShortcuts(German); });
    EXPECT_EQ(AppLanguage, 1);
    expectQtTexts(French, "French after a cancelled German");

    // A language without texts changes none, Qt's neither.
    AppLanguage = 3;
    SetAppTexts();
    expectQtTexts(French, "a language without texts");
}
