/*
 * Tests the menu commands and the services behind them. Preferences is checked for applying and
 * saving, for extreme numbers in the stored file, and for saving before a failure; About, Help and
 * page setup are covered with a fake and with the Qt printer setup. Network-interface description
 * and connectivity, system-bus detection and date-time texts are covered too. Modal dialogs are
 * driven from zero-delay timers that run inside the dialog's event loop. The fixture's fakes
 * (boxes, printers, network) are set before each call and inspected after it. Looping tests call
 * restart() between cases, so each case begins with a fresh application.
 */
#include "app/MainMenuBar.h"
#include "app/texts/AppTextsModule.h"
#include "controls/CombiEditNumStd.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "framework/core/Conversions.h"
#include "framework/core/Random.h"
#include "framework/ui/Screens.h"
#include "game/DlgInfos.h"
#include "game/MW.h"
#include "game/Resources.h"
#include "support/CoreFixture.h"
#include "support/ScopedEnvironment.h"
#include "update/UpdateModule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHostAddress>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <time.h>

namespace {

// Adds helpers that drive the modal Preferences dialog the way a user does.
class MenuCommandsTest : public CoreFixture
{
protected:
    // Runs the Preferences command; while the dialog is open, what the user
    // does, then OK or Cancel.
    void runPreferences(std::function<void(PrefsDlg &)> user, bool ok)
    {
        // The user works in the main window when the command comes. (The
        // offscreen platform leaves a hidden window active, so that showing it
        // again would not activate it.)
        MW::instance().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&MW::instance()));
        // The dialog is modal and runs its own event loop, so the user's actions are queued on a
        // zero-delay timer that fires once the dialog is up. The timer then closes the dialog with
        // OK or Cancel.
        QTimer::singleShot(0, [user, ok] {
            PrefsDlg &dialog = PrefsDlg::instance();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.isModal());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            if (user)
                user(dialog);
            (ok ? dialog.PBOk() : dialog.PBCancel())->click();
        });
        // trigger() returns only after the timer's click has closed the dialog, so callers can
        // check results right after runPreferences.
        AidePreferences()->trigger();
    }

    // QComboBox emits activated only on user interaction, not on setCurrentIndex. The signal the
    // dialog handles is therefore emitted by hand after the row is set.
    static void chooseLanguageRow(PrefsDlg &dialog, int row)
    {
        dialog.PPLangage()->setCurrentIndex(row);
        emit dialog.PPLangage()->activated(row);
    }
};

} // namespace

TEST_F(MenuCommandsTest, PreferencesOkAppliesAndSavesTheSettings)
{
    // A fixed 1024 by 768 available area makes the expected picture scale reproducible.
    const fw::ScopedOverride screen(fw::Screens::AvailableGeometrySeam, QRect(0, 0, 1024, 768));
    App &app = openApp();
    // The fixture starts in German (2), so choosing French below is a real change.
    EXPECT_EQ(AppLanguage, 2);
    // Removing the file shows that OK writes it anew.
    ASSERT_TRUE(QFile::remove(prefsFile()));

    const struct
    {
        int rabbits;
        // The expected scale for each rabbit count: 25 rabbits give 984/7325*0.9, about 0.1209,
        // and 8 give 984/2344*0.9, about 0.3778, the value checked again after the loop.
        double factor;
    } cases[] = {{25, 984.0 / 7325.0 * 0.9}, {8, 984.0 / 2344.0 * 0.9}};
    for (const auto &c : cases) {
        runPreferences(
            [&](PrefsDlg &dialog) {
                // When the dialog opens, it shows the current picture count, reference length and
                // update-check setting.
                EXPECT_EQ(dialog.NbrPictures, MW::instance().NbrPictures);
                EXPECT_EQ(dialog.Longueur, 135.0);
                EXPECT_EQ(dialog.CBUpdAtStart()->isChecked(), CheckAtStart);
                // Row 2 is French, because the Automatic row comes first.
                chooseLanguageRow(dialog, 2); // French
                dialog.CBUpdAtStart()->setChecked(true);
                dialog.CombiEditNumStd1()->SetValue(c.rabbits);
            },
            true);
        EXPECT_EQ(MW::instance().NbrPictures, c.rabbits);
        EXPECT_NEAR(MW::instance().Factor, c.factor, 1e-12);
        EXPECT_TRUE(CheckAtStart);
        EXPECT_EQ(AppLanguage, 1) << "OK keeps the language chosen";
        EXPECT_FALSE(LanguageIsAutomatic);
        EXPECT_EQ(MenuOpen()->text(), "Ouvrir");
        // The scale is the reference length 135 over 500. The resolution 300 comes from the fake
        // page setup in portrait, giving 300/25.4 pixels per millimetre.
        EXPECT_EQ(app.Scale, 135.0 / 500.0);
        EXPECT_EQ(app.HorizontalResolution, 300) << "the page setup's, for portrait";
        EXPECT_NEAR(app.HPixelsPerMM, 300 / 25.4, 1e-12);
        const QStringList lines = prefsLines();
        // Entry 7 of the file holds the language, and the entries from 16 on hold the update-check
        // key and the picture count.
        EXPECT_EQ(lines.value(7), "1");
        EXPECT_EQ(lines.mid(16), QStringList({"CheckAtStart", "true", "0", "NbrPictures",
                                              QString::number(c.rabbits)}));
    }
    EXPECT_NEAR(MW::instance().Factor, 0.377815, 1e-6);
    EXPECT_TRUE(boxes.shown.empty());
}

// A damaged or hand-edited file may hold any number on any line: the program
// starts, opens Preferences and saves on OK, writing only numbers it can
// read back.
TEST_F(MenuCommandsTest, ExtremeNumbersInThePreferencesFileSurviveStartUpAndPreferencesOk)
{
    // The largest and smallest int; more digits than an int holds; beyond
    // the range of a double either way.
    const char *const values[]
        = {"2147483647", "-2147483648", "99999999999999999999", "-1e400", "1e400"};
    const QString max = "2147483647";
    const QString min = "-2147483648";
    const struct
    {
        const char *line;
        // The entry changed in the file's list of lines; the indices hold only when the file has
        // no recent files.
        int index; // in a file without recent files
        // What the line holds after OK, for each value above; none for the
        // window's edges, where the window's own place is written.
        QStringList written;
    } cases[] = {
        {"version", 1, {"5", "5", "5", "5", "5"}},
        {"reference length",
         3,
         {"2147483647.00000", "-2147483648.00000", "100000000000000000000.00000", "135.00000",
          "135.00000"}},
        {"unit", 5, {max, min, max, min, max}},
        {"language", 7, {max, min, max, min, max}},
        {"orientation", 9, {max, min, max, min, max}},
        {"top edge", 11, {}},
        {"left edge", 12, {}},
        {"recent count", 14, {"0", "0", "0", "0", "0"}},
        {"stored index", 15, {"-1", "-1", "-1", "-1", "-1"}},
        {"automatic flag", 18, {"0", "0", "0", "0", "0"}},
        {"rabbits", 20, {"25", "8", "25", "8", "25"}},
    };
    for (const auto &c : cases) {
        for (int v = 0; v < int(std::size(values)); ++v) {
            const std::string name = std::string(c.line) + " " + values[v];
            // Prefs({}) builds the lines of a file with no recent files, matching the indices
            // above. Only one entry gets the extreme value in each run.
            QStringList lines = Prefs({});
            lines[17] = "false"; // no update check meanwhile
            lines[c.index] = values[v];
            writePrefs(lines);
            openApp();
            runPreferences(
                [&](PrefsDlg &dialog) {
                    // A language with no row leaves the pop-up with no selection.
                    if (c.index == 7) {
                        EXPECT_EQ(dialog.PPLangage()->currentIndex(), -1)
                            << name << ": no row for a language that has none";
                    }
                },
                true);
            const QRect window = MW::instance().geometry();
            // For the two edge entries, the window's own top or left edge is expected instead of a
            // table value.
            const QString edge = QString::number(c.index == 11 ? window.top() : window.left());
            // As the table expects, int entries out of range are written as the int limit on their
            // side; for example, "1e400" becomes 2147483647. An infinite reference length falls
            // back to 135. The version, recent count, stored index and automatic flag are always
            // rewritten. Positive rabbit counts become 25 and negative ones 8.
            EXPECT_EQ(prefsLines().value(c.index), c.written.isEmpty() ? edge : c.written[v])
                << name;
            EXPECT_TRUE(boxes.shown.empty()) << name;
            // The next run starts a fresh application that reads the next file.
            restart();
        }
    }
}

TEST_F(MenuCommandsTest, PreferencesOkSavesBeforeAMissingPictureStopsIt)
{
    openApp();
    const double factor = MW::instance().Factor;
    // Deleting the rabbit picture and clearing the resource caches makes the next scale
    // computation fail.
    ASSERT_TRUE(QFile::remove(ResourcesFolder().child("Lapin-AA_293x293.png").path()));
    ResetResourceCaches();

    runPreferences([](PrefsDlg &dialog) { dialog.CombiEditNumStd1()->SetValue(12); }, true);

    // The fatal-error box appears, yet the count and entry 20 already hold 12 while Factor keeps
    // its old value, so the settings are saved before the picture is needed.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, TxtFatalError);
    EXPECT_EQ(MW::instance().NbrPictures, 12);
    EXPECT_EQ(prefsLines().value(20), "12") << "the confirmed settings are saved";
    EXPECT_EQ(MW::instance().Factor, factor);
}

TEST_F(MenuCommandsTest, AboutShowsTheBoxModallyUntilOk)
{
    App &app = openApp();
    AboutDlg &about = AboutDlg::instance();
    bool shown = false;
    // The timer sees the About box while it is open, records whether it is visible and modal, and
    // closes it with OK.
    QTimer::singleShot(0, [&] {
        shown = about.isVisible() && about.isModal();
        about.PBOk()->click();
    });
    // The action returns true once the box has closed.
    EXPECT_TRUE(app._AideApropos_Action());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(MenuCommandsTest, HelpShowsTheUserGuideModallyAndItsButtonEndsTheFirstLaunch)
{
    openApp();
    ASSERT_TRUE(MW::instance().FirstLaunch);
    DlgInfos &guide = DlgInfos::instance();
    bool shown = false;
    // The guide is read from inside its modal loop, and its hide button closes it.
    QTimer::singleShot(0, [&] {
        shown = guide.isVisible() && guide.isModal();
        guide.PBHide()->click();
    });
    AideHelp()->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(guide.isVisible());
    // Closing the guide with that button ends the first launch.
    EXPECT_FALSE(MW::instance().FirstLaunch) << "the first move over the board shows no guide";
}

TEST_F(MenuCommandsTest, PageSetupTakesTheDialogsValuesOrFallsBackToLandscapeDefaults)
{
    // v holds the sizes the fake page setup reports.
    const FakePrinterSetup::Values v;
    const struct
    {
        const char *name;
        FakePrinterSetup::Answer answer;
        bool landscape;
        int before; // the orientation before the dialog
        bool exists;
        // Orientation 1 is portrait and 2 is landscape, as the case names show. Without a
        // confirmed dialog the printer is reported absent, the resolution is 72, and the
        // orientation keeps its earlier value.
        int orientation, resolution, pageHeight, printableHeight, printableWidth;
    } cases[] = {
        {"confirmed in portrait", FakePrinterSetup::Confirm, false, 2, true, 1, 300, v.pageHeight,
         v.height, v.width},
        // Taken as the page setup reports them, which is turned in landscape.
        {"confirmed in landscape", FakePrinterSetup::Confirm, true, 1, true, 2, 300, v.pageWidth,
         v.width, v.height},
        // Without the user's choice the orientation stays as it was.
        {"cancelled", FakePrinterSetup::Cancel, false, 1, false, 1, 72, 842, 559, 783},
        {"cancelled in landscape", FakePrinterSetup::Cancel, false, 2, false, 2, 72, 842, 559, 783},
        {"failed", FakePrinterSetup::Fail, false, 1, false, 1, 72, 842, 559, 783},
    };
    for (const auto &c : cases) {
        App &app = openApp();
        // Start-up has already taken the default page in portrait.
        EXPECT_EQ(app.PageHeight, 842) << "start-up took the portrait page";
        app.Orientation = c.before;
        printers.last->answer = c.answer;
        printers.last->landscapeChosen = c.landscape;
        FilePrtOptions()->trigger();
        // The count stays at one: the command reuses the page setup made at start-up instead of
        // making another.
        EXPECT_EQ(printers.made, 1) << c.name << ": one page setup for the whole run";
        EXPECT_EQ(printers.last->dialogs, 1) << c.name;
        EXPECT_EQ(app.PrinterExist, c.exists) << c.name;
        EXPECT_EQ(app.Orientation, c.orientation) << c.name;
        EXPECT_EQ(app.HorizontalResolution, c.resolution) << c.name;
        EXPECT_EQ(app.VerticalResolution, c.exists ? 600 : 72) << c.name;
        EXPECT_EQ(app.PageHeight, c.pageHeight) << c.name;
        EXPECT_EQ(app.PrintableHeightInPixels, c.printableHeight) << c.name;
        EXPECT_EQ(app.PrintableWidthInPixels, c.printableWidth) << c.name;
        EXPECT_NEAR(app.HPixelsPerMM, c.resolution / 25.4, 1e-12) << c.name;
        // Writing the preferences stores the resulting orientation at entry 9.
        ASSERT_TRUE(app.WritePreferences());
        EXPECT_EQ(prefsLines().value(9), QString::number(c.orientation)) << c.name;
        EXPECT_TRUE(boxes.shown.empty()) << c.name;
        // Resetting the counter lets each case count only its own page setups.
        printers.made = 0;
        restart();
    }
}

TEST_F(MenuCommandsTest, DefaultPageValuesFollowTheOrientation)
{
    const FakePrinterSetup::Values v;
    const struct
    {
        const char *name;
        int orientation;
        bool fails;
        bool exists;
        // A failing page setup leaves page sizes at 0 and resolution 72. Its printable sizes swap
        // with the orientation: 783 high by 559 wide in portrait, and the reverse in landscape.
        int pageHeight, pageWidth, printableHeight, printableWidth, resolution;
    } cases[] = {
        {"portrait: straight", 1, false, true, v.pageHeight, v.pageWidth, v.height, v.width, 300},
        // In landscape the page setup reports the paper turned; taken crosswise
        // it reads as in portrait.
        {"landscape: crosswise", 2, false, true, v.pageHeight, v.pageWidth, v.height, v.width, 300},
        {"portrait, failing", 1, true, false, 0, 0, 783, 559, 72},
        {"landscape, failing", 2, true, false, 0, 0, 559, 783, 72},
    };
    for (const auto &c : cases) {
        App &app = startApp();
        printers.failOnValues = c.fails;
        // The orientation is set before DefaultPrinter, which passes it to the page setup as the
        // landscape flag checked below.
        app.Orientation = c.orientation;
        app.DefaultPrinter();
        EXPECT_EQ(app.PrinterExist, c.exists) << c.name;
        EXPECT_EQ(app.Orientation, c.orientation) << c.name;
        ASSERT_NE(printers.last, nullptr);
        EXPECT_EQ(printers.last->landscape, c.orientation == 2) << c.name;
        EXPECT_EQ(app.PageHeight, c.pageHeight) << c.name;
        EXPECT_EQ(app.PageWidth, c.pageWidth) << c.name;
        EXPECT_EQ(app.PrintableHeightInPixels, c.printableHeight) << c.name;
        EXPECT_EQ(app.PrintableWidthInPixels, c.printableWidth) << c.name;
        EXPECT_EQ(app.HorizontalResolution, c.resolution) << c.name;
        // The vertical pixels per millimetre come from a vertical resolution of 600 with a printer
        // and 72 without one.
        EXPECT_NEAR(app.VPixelsPerMM, (c.exists ? 600 : 72) / 25.4, 1e-12) << c.name;
        // The failure flag is cleared before restart, so the next case's page setup works unless
        // that case asks otherwise.
        printers.failOnValues = false;
        restart();
    }
}

TEST_F(MenuCommandsTest, TheQtPageSetupTurnsThePaperInLandscape)
{
    QtPrinterSetup setup;
    // Without a printer the resolution is 72, and the page starts in portrait, taller than it is
    // wide.
    EXPECT_EQ(setup.HorizontalResolution(), 72);
    EXPECT_FALSE(setup.Landscape());
    const int height = setup.PageHeight();
    const int width = setup.PageWidth();
    EXPECT_GT(height, width);
    EXPECT_LE(setup.Height(), height);
    EXPECT_LE(setup.PageTop(), 0);
    // Turning to landscape swaps the page's height and width.
    setup.SetLandscape(true);
    EXPECT_TRUE(setup.Landscape());
    EXPECT_EQ(setup.PageHeight(), width);
    EXPECT_EQ(setup.PageWidth(), height);
}

// Until its dialog opens, the Qt page setup makes no QPrinter (which would load
// the system's print support) and gives the values of a QPrinter that has no
// printer; the dialog's printer takes the orientation set before.
TEST_F(MenuCommandsTest, TheQtPageSetupMakesItsPrinterOnlyForTheDialog)
{
    // A default printer would give page values that a bare QPrinter does not, so the comparison
    // only holds without one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer gives a page of its own";
    for (const bool landscape : {false, true}) {
        QtPrinterSetup setup;
        setup.SetLandscape(landscape);
        // A reference QPrinter at 72 dpi in the same orientation gives the values the setup must
        // report.
        QPrinter printer;
        printer.setResolution(72);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        // Each setup value must equal the reference printer's value, rounded by RealToInt. The
        // page offsets are the paper's edge minus the printable page's edge.
        const auto expectPrintersValues = [&](const char *when) {
            EXPECT_EQ(setup.Landscape(), landscape) << when;
            EXPECT_EQ(setup.PageTop(), fw::RealToInt(paper.top() - page.top())) << when;
            EXPECT_EQ(setup.PageLeft(), fw::RealToInt(paper.left() - page.left())) << when;
            EXPECT_EQ(setup.PageHeight(), fw::RealToInt(paper.height())) << when;
            EXPECT_EQ(setup.PageWidth(), fw::RealToInt(paper.width())) << when;
            EXPECT_EQ(setup.Height(), fw::RealToInt(page.height())) << when;
            EXPECT_EQ(setup.Width(), fw::RealToInt(page.width())) << when;
            EXPECT_EQ(setup.HorizontalResolution(), printer.resolution()) << when;
            EXPECT_EQ(setup.VerticalResolution(), printer.resolution()) << when;
        };
        expectPrintersValues("before the dialog");
        EXPECT_FALSE(setup.HasPrinter());

        // The timer rejects the page-setup dialog from inside its modal loop, so
        // ShowPageSetupDialog returns false.
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        EXPECT_FALSE(setup.ShowPageSetupDialog());
        // Opening the dialog made the printer, and the values stay the same as before it.
        EXPECT_TRUE(setup.HasPrinter());
        expectPrintersValues("after the dialog");
    }
}

TEST_F(MenuCommandsTest, NetworkInformationTakesTheFirstInterfaceWithAnAddress)
{
    const NetworkInterfaceInfo none {"0.0.0.0", "00:00:00:00:00:00", "255.0.0.0"};
    const NetworkInterfaceInfo wifi {"10.0.0.7", "02:aa:bb:cc:dd:ee", "255.255.0.0"};
    const NetworkInterfaceInfo wired {"192.168.1.20", "02:00:00:00:00:01", "255.255.255.0"};
    const NetworkInterfaceInfo placeholder {"???.???.???.???", "XX:XX:XX:XX:XX:XX",
                                            "XXX.XXX.XXX.0"};
    const struct
    {
        const char *name;
        std::vector<NetworkInterfaceInfo> interfaces;
        bool connected;
        bool fails;
        NetworkInterfaceInfo expected;
    } cases[] = {
        {"a later interface", {none, none, wifi, wired}, true, false, wifi},
        {"no interface", {}, true, false, placeholder},
        {"only empty addresses", {none, none}, true, false, placeholder},
        {"not connected", {wired}, false, false, placeholder},
        {"interfaces failing", {wired}, true, true, placeholder},
    };
    App &app = openApp();
    AboutDlg &about = AboutDlg::instance();
    for (const auto &c : cases) {
        network.interfaces = c.interfaces;
        network.connected = c.connected;
        network.failInterfaces = c.fails;
        // The About box is shown before the call. Afterwards it is hidden again, while its URL and
        // update labels follow the connected state.
        about.show();
        app.GetNetworkInterface();
        EXPECT_EQ(app.IPAdress, c.expected.IPAddress) << c.name;
        EXPECT_EQ(app.MACAdress, c.expected.MACAddress) << c.name;
        EXPECT_EQ(app.SubnetMask, c.expected.SubnetMask) << c.name;
        EXPECT_EQ(about.STURL()->isVisibleTo(&about), c.connected) << c.name;
        EXPECT_EQ(about.STUpdate()->isVisibleTo(&about), c.connected) << c.name;
        EXPECT_FALSE(about.isVisible()) << c.name;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MenuCommandsTest, TheSystemsInterfacesCountOnlyUpIPv4AddressesBesideTheLoopback)
{
    SystemNetworkService system;
    const int count = system.InterfaceCount();
    bool anyAddress = false;
    for (int i = 0; i < count; ++i) {
        const NetworkInterfaceInfo info = system.Interface(i);
        // Entries without an address are skipped. Every other entry must be an IPv4 address that
        // is not the loopback, with an IPv4 mask.
        if (info.IPAddress == "0.0.0.0")
            continue;
        anyAddress = true;
        EXPECT_EQ(QHostAddress(info.IPAddress).protocol(), QAbstractSocket::IPv4Protocol)
            << info.IPAddress.toStdString();
        EXPECT_FALSE(QHostAddress(info.IPAddress).isLoopback()) << info.IPAddress.toStdString();
        EXPECT_EQ(QHostAddress(info.SubnetMask).protocol(), QAbstractSocket::IPv4Protocol)
            << "the mask of " << info.IPAddress.toStdString();
    }
    // An index past the last interface gives 0.0.0.0.
    EXPECT_EQ(system.Interface(count).IPAddress, "0.0.0.0");
    // When no interface has an address, the service must report not connected.
    if (!anyAddress) {
        EXPECT_FALSE(system.IsConnected()) << "no address: the interfaces say not connected";
    }
}

// One step of the program (the Open event's walk over the interfaces, then the
// connected state) asks the system once, and sees one list throughout.
TEST_F(MenuCommandsTest, TheSystemsInterfacesAreAskedForOncePerTurnOfTheEventLoop)
{
    const fw::NetworkInterfaceEntry lo {"lo", true, true, "00:00:00:00:00:00", {}};
    const fw::NetworkInterfaceEntry eth0 {
        "eth0", true, false, "02:FC:00:00:00:01", {{"192.0.2.2", "255.255.255.0"}}};
    std::vector<std::vector<fw::NetworkInterfaceEntry>> answers = {{lo, eth0}, {lo}};
    int asked = 0;
    // Each call to the provider returns the next answer and counts the request. at() throws if the
    // system is asked more often than the answers allow.
    SystemNetworkService system([&] { return answers.at(size_t(asked++)); });

    ASSERT_EQ(system.InterfaceCount(), 2);
    EXPECT_EQ(system.Interface(0).IPAddress, "0.0.0.0");
    EXPECT_EQ(system.Interface(1).IPAddress, "192.0.2.2");
    EXPECT_EQ(system.InterfaceCount(), 2);
    EXPECT_TRUE(system.IsConnected());
    // The count, both interfaces and the connected state came from a single request.
    EXPECT_EQ(asked, 1);

    // One turn of the event loop drops the kept answer, so the next question asks the system again
    // and sees only the loopback.
    QTest::qWait(0);
    EXPECT_EQ(system.InterfaceCount(), 1) << "asked again in the next turn";
    EXPECT_FALSE(system.IsConnected());
    EXPECT_EQ(asked, 2);
}

// An interface counts while it is up and not the loopback, with its first
// IPv4 address outside the loopback network.
TEST_F(MenuCommandsTest, AnInterfaceCountsWithItsFirstIPv4AddressWhileUpAndNotTheLoopback)
{
    const std::vector<fw::IPv4AddressEntry> two
        = {{"192.0.2.2", "255.255.255.0"}, {"10.0.0.7", "255.255.0.0"}};
    const struct
    {
        const char *name;
        fw::NetworkInterfaceEntry iface;
        NetworkInterfaceInfo expected;
    } cases[] = {
        {"up with two addresses",
         {"eth0", true, false, "02:FC:00:00:00:01", two},
         {"192.0.2.2", "02:FC:00:00:00:01", "255.255.255.0"}},
        {"down",
         {"eth0", false, false, "02:FC:00:00:00:01", two},
         {"0.0.0.0", "02:FC:00:00:00:01", "0.0.0.0"}},
        {"the loopback",
         {"lo", true, true, "00:00:00:00:00:00", {{"127.0.0.1", "255.0.0.0"}}},
         {"0.0.0.0", "00:00:00:00:00:00", "0.0.0.0"}},
        {"a loopback address first",
         {"eth0", true, false, "", {{"127.0.0.2", "255.0.0.0"}, two[1]}},
         {"10.0.0.7", "", "255.255.0.0"}},
        {"no IPv4 address", {"wg0", true, false, "", {}}, {"0.0.0.0", "", "0.0.0.0"}},
    };
    for (const auto &c : cases) {
        const NetworkInterfaceInfo info = DescribeInterface(c.iface);
        EXPECT_EQ(info.IPAddress, c.expected.IPAddress) << c.name;
        EXPECT_EQ(info.MACAddress, c.expected.MACAddress) << c.name;
        EXPECT_EQ(info.SubnetMask, c.expected.SubnetMask) << c.name;
    }
}

// Where a system bus may answer, the system's network information comes from
// the network module; without the module it is unknown and the interfaces
// decide.
TEST_F(MenuCommandsTest, WithoutTheNetworkModuleTheInterfacesDecide)
{
    // An existing file named in DBUS_SYSTEM_BUS_ADDRESS makes a system bus seem possible. Removing
    // the network module then leaves reachability unknown.
    QFile bus(temp.path() + "/system_bus_socket");
    ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
    bus.close();
    const ScopedEnvironment address("DBUS_SYSTEM_BUS_ADDRESS",
                                    "unix:path=" + QFile::encodeName(bus.fileName()));
    ASSERT_TRUE(QFile::remove(networkModulePath()));
    SystemNetworkService system;
    bool anInterfaceCounts = false;
    for (int i = 0; i < system.InterfaceCount(); ++i)
        anInterfaceCounts = anInterfaceCounts || system.Interface(i).IPAddress != "0.0.0.0";
    // With reachability unknown, the connected state equals whether any interface counts.
    EXPECT_EQ(system.IsConnected(), anInterfaceCounts);
}

TEST_F(MenuCommandsTest, TheSystemsNetworkInformationDecidesWhenItKnowsOtherwiseTheInterfaces)
{
    using R = fw::Reachability;
    const struct
    {
        R reachability;
        bool anInterfaceCounts;
        bool connected;
    } cases[] = {
        {R::Online, false, true},       {R::Site, false, true},   {R::Local, true, false},
        {R::Disconnected, true, false}, {R::Unknown, true, true}, {R::Unknown, false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsConnectedFrom(c.reachability, c.anInterfaceCounts), c.connected)
            << int(c.reachability) << ' ' << c.anInterfaceCounts;
}

// Without a system bus Qt's network information cannot answer, and its plugins
// are not loaded; any address but one missing socket may answer.
TEST_F(MenuCommandsTest, TheSystemsNetworkInformationIsAskedOnlyWhereASystemBusMayBe)
{
    QTemporaryDir dir;
    const QString socket = dir.filePath("system_bus_socket");
    const QString missing = dir.filePath("missing");
    // An empty address means the default socket path given as the second argument, so the result
    // follows whether that file exists.
    EXPECT_FALSE(SystemBusMayBeThere({}, missing));
    QFile file(socket);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(SystemBusMayBeThere({}, socket));
    const struct
    {
        QByteArray address;
        bool mayBeThere;
    } cases[] = {
        {"unix:path=" + QFile::encodeName(missing), false},
        {"unix:path=" + QFile::encodeName(socket), true},
        {"unix:path=" + QFile::encodeName(missing) + ";tcp:host=localhost,port=1", true},
        {"unix:abstract=/tmp/dbus-x", true},
        {"tcp:host=localhost,port=1", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemBusMayBeThere(c.address, missing), c.mayBeThere) << c.address.constData();
}

TEST_F(MenuCommandsTest, DateAndTimeTextsInTheLocalesFormats)
{
    // The fixture's locale is American English; the clock runs in UTC.
    const std::optional<QByteArray> zone
        = qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    qputenv("TZ", "UTC");
    tzset();
    App &app = startApp();
    const QDateTime when(QDate(2013, 9, 17), QTime(14, 5, 9));
    // The clock override fixes the current time at the given moment, so the texts are stable.
    const fw::ScopedOverride clock(fw::Date::TotalSecondsSeam, double(when.toSecsSinceEpoch()));
    // Format names are matched without regard to case: "long" and "SHORT" give the locale's long
    // and short formats. The unknown name "medium" gives an empty string.
    EXPECT_EQ(app.GetDateTimeStr("long"), "Tuesday, September 17, 2013 2:05:09 PM UTC");
    EXPECT_EQ(app.GetDateTimeStr("SHORT"), "9/17/13 2:05:09 PM UTC");
    EXPECT_EQ(app.GetDateTimeStr("medium"), QString());
    // The earlier TZ is restored, or removed if there was none, so later tests run in the original
    // time zone.
    if (zone)
        qputenv("TZ", *zone);
    else
        qunsetenv("TZ");
    tzset();
}
