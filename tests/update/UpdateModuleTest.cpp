/*
 * Drives the update start-up (InitSparkle), the check-for-update menu command, DoCheckUpdate and
 * the updater's notification events, using a fake network and a driver factory seam. Each updater
 * created during a test gets a RecordingDriver that writes each check it is asked for into the
 * shared DriverScript, or throws when the script says so. Tests can therefore read both the checks
 * made and the message boxes shown. Each case opens the app with its update start-up replaced by a
 * no-op, sets the language, then calls InitSparkle itself. Table-driven tests call restart()
 * between rows so that Updater, SparkleLoaded and the menu start over.
 */
#include "UpdateCheckFixture.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "support/FakeServices.h"
#include "update/TSUUpdater.h"
#include "update/UpdateModule.h"
#include "update/WEventLog.h"
#include "updateframework/NSExceptionMBS.h"
#include "updateframework/SUUpdateDriver.h"
#include "updateframework/SUUpdaterMBS.h"
#include "updateframework/feed/SUAppcastItemMBS.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

// What the updaters' drivers were asked, and the errors they raise.
struct DriverScript
{
    std::vector<std::string> checks;
    // The factory reads this each time an updater is created, so setting it just before
    // InitSparkle makes only that creation throw.
    bool failCreation = false;
    bool failCheck = false;
};

class RecordingDriver : public SUUpdateDriver
{
public:
    explicit RecordingDriver(DriverScript &script)
        : m_script(script)
    { }
    void check(bool interactive) override
    {
        // The throw comes before the push, so a failing check leaves checks unchanged, which is
        // why the failure rows expect an empty list.
        if (m_script.failCheck)
            throw NSExceptionMBS("The update feed could not be read.");
        m_script.checks.push_back(interactive ? "interactive" : "silent");
    }

private:
    DriverScript &m_script;
};

// Expected English texts; the French and German rows spell theirs out inline.
const QString Failed = "Failed to initialize Sparkle";
const QString NotConnected = "You are not connected to a network.\nYou cannot check for update...";

class UpdateModuleTest : public UpdateCheckFixture
{
protected:
    void SetUp() override
    {
        UpdateCheckFixture::SetUp();
        // A fresh script for every test, so recorded checks and failure flags never carry over.
        script = DriverScript();
        SparkleLoaded = false;
        CheckAtStart = false;
        // Connected with one interface, so the menu command reaches the updater unless a test
        // disconnects it.
        network.connected = true;
        network.interfaces = {{"10.0.0.7", "02:aa:bb:cc:dd:ee", "255.255.0.0"}};
        useTestResources();
    }

    // A started program whose Open event ran without the update start-up.
    App &openWithoutUpdater(int language)
    {
        App &app = startApp();
        // Replacing the start-up step lets each test call InitSparkle itself, after arranging the
        // folder, the script and CheckAtStart.
        app.steps.initSparkle = [] {};
        app.Event_Open();
        AppLanguage = language;
        SetAppTexts();
        // Drops boxes raised while opening, so assertions see only the ones the test provokes.
        boxes.shown.clear();
        return app;
    }

    // Every update message must be a plain box with one OK button and no title; texts come back in
    // the order shown, so a row lists its expected boxes in order.
    static QStringList texts(const std::vector<RecordingMessageBoxes::Box> &shown)
    {
        QStringList list;
        for (const auto &box : shown) {
            EXPECT_EQ(box.buttons, 0) << "one OK button";
            EXPECT_EQ(box.title, QString()) << "no title";
            list << box.text;
        }
        return list;
    }

    // The framework folder the updater is loaded from; rows remove it, or its Updater.ini, to make
    // loading fail.
    QString bundle() const { return executableFolder() + "/Sparkle.framework"; }

    DriverScript script;
    FakeNetwork network;

private:
    // Every updater gets a driver that follows the script.
    const fw::ScopedOverride<SUUpdaterMBS::DriverFactory> m_drivers {
        SUUpdaterMBS::DriverFactorySeam,
        [this](const UpdaterConfiguration &, SUUpdateNotifications &) {
            // The lambda reads script when an updater is made, not when the override is set.
            // Members are destroyed in reverse order, so this override, declared after script, is
            // undone before script goes away.
            if (script.failCreation)
                throw NSExceptionMBS("The updater could not be created.");
            return std::make_unique<RecordingDriver>(script);
        }};
};

} // namespace

// With CheckAtStart false, the full Open path loads the updater and shows the command but asks for
// no check.
TEST_F(UpdateModuleTest, StartUpWithTheFrameworkFolderLaidOutShowsNoBox)
{
    openApp();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(SparkleLoaded);
    EXPECT_NE(Updater, nullptr);
    EXPECT_TRUE(MenuCheckUpdate()->isVisible());
    EXPECT_TRUE(script.checks.empty());
}

TEST_F(UpdateModuleTest, InitSparkleLoadsCreatesAndChecksOrSaysWhyNot)
{
    // Each row arranges the folder or the script, then states what InitSparkle must leave behind.
    // A loading failure leaves no updater and the command hidden. A failing start-up check leaves
    // the updater loaded but the command hidden. The folder-unknown row expects its message in
    // this wording even in language 2.
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        bool checkAtStart;
        int language;
        bool failCreation;
        bool failCheck;
        QStringList boxes;
        bool loaded;
        std::vector<std::string> checks;
        // Whether InitSparkle showed the update command (the test hides it first).
        bool menuShown;
        bool executableFolderKnown = true;
    } cases[] = {
        {"folder laid out", [] {}, false, 0, false, false, {}, true, {}, true},
        {"folder laid out, check at start",
         [] {},
         true,
         0,
         false,
         false,
         {},
         true,
         {"interactive"},
         true},
        {"folder absent, check at start",
         [this] { QDir(bundle()).removeRecursively(); },
         true,
         0,
         false,
         false,
         {Failed},
         false,
         {},
         false},
        {"folder without configuration, in French",
         [this] { QFile::remove(bundle() + "/Updater.ini"); },
         true,
         1,
         false,
         false,
         {"Echec à l'initialisation de Sparkle"},
         false,
         {},
         false},
        {"configuration with a plain HTTP address on the Internet",
         [this] { layOutUpdaterFolder("http://tumbledrake.example.org/appcast.xml"); },
         false,
         0,
         false,
         false,
         {Failed},
         false,
         {},
         false},
        {"executable's folder unknown",
         [] {},
         true,
         2,
         false,
         false,
         {"Nil folder item"},
         false,
         {},
         false,
         false},
        {"the framework cannot create the updater",
         [] {},
         true,
         0,
         true,
         false,
         {"The updater could not be created."},
         false,
         {},
         false},
        {"the check at start fails",
         [] {},
         true,
         0,
         false,
         true,
         {"The update feed could not be read."},
         true,
         {},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openWithoutUpdater(c.language);
        // The override lives in this optional inside the loop body, so the executable folder is
        // unknown only for its own row and returns at the end of the iteration.
        std::optional<fw::ScopedOverride<std::optional<QString>>> unknownExecutableFolder;
        if (!c.executableFolderKnown)
            unknownExecutableFolder.emplace(
                fw::SpecialFolder::PathSeam(fw::SpecialFolder::Executable), QString());
        c.arrange();
        script.failCreation = c.failCreation;
        script.failCheck = c.failCheck;
        // CheckAtStart decides whether InitSparkle asks the new updater for an interactive check,
        // as the second row shows.
        CheckAtStart = c.checkAtStart;
        MenuCheckUpdate()->setVisible(false);

        InitSparkle();
        EXPECT_EQ(texts(boxes.shown), c.boxes);
        EXPECT_EQ(SparkleLoaded, c.loaded);
        EXPECT_EQ(Updater != nullptr, c.loaded) << "loaded exactly when the updater exists";
        EXPECT_EQ(script.checks, c.checks);
        EXPECT_EQ(MenuCheckUpdate()->isVisible(), c.menuShown);
        // Resets the app between rows; the next row reopens it through openWithoutUpdater.
        restart();
    }
}

TEST_F(UpdateModuleTest, TheMenuCommandChecksOrSaysWhyItCannot)
{
    // The connection is tested before loading: a disconnected app shows the not-connected text
    // whether or not the updater loaded. Only the not-loaded, connected rows read the network
    // information again, which shows through app.IPAdress taking the new interface address.
    const struct
    {
        const char *name;
        bool loaded;
        bool connected;
        int language;
        bool failCheck;
        QStringList boxes;
        std::vector<std::string> checks;
        bool refreshed; // the network information was read again
    } cases[] = {
        {"loaded, connected", true, true, 0, false, {}, {"interactive"}, false},
        {"loaded, not connected", true, false, 0, false, {NotConnected}, {}, false},
        {"not loaded, not connected, in French",
         false,
         false,
         1,
         false,
         {"Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour..."},
         {},
         false},
        {"not loaded, connected", false, true, 0, false, {Failed}, {}, true},
        {"not loaded, connected, in German",
         false,
         true,
         2,
         false,
         {"Fehler bei der Initialisierung von Sparkle"},
         {},
         true},
        {"loaded, connected, the check fails",
         true,
         true,
         0,
         true,
         {"The update feed could not be read."},
         {},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        App &app = openWithoutUpdater(c.language);
        if (!c.loaded)
            QDir(bundle()).removeRecursively();
        // Loaded unless the folder was removed; the ASSERT stops the row if that arrangement did
        // not take.
        InitSparkle();
        ASSERT_EQ(SparkleLoaded, c.loaded);
        // Drops InitSparkle's own failure box so only the command's boxes are compared.
        boxes.shown.clear();
        network.connected = c.connected;
        // A different address from SetUp's, so IPAdress matches it only if the command re-reads
        // the network.
        network.interfaces = {{"10.0.0.9", "02:aa:bb:cc:dd:ff", "255.255.0.0"}};
        script.failCheck = c.failCheck;

        MenuCheckUpdate()->trigger();
        EXPECT_EQ(texts(boxes.shown), c.boxes);
        EXPECT_EQ(script.checks, c.checks);
        EXPECT_EQ(app.IPAdress == "10.0.0.9", c.refreshed);
        EXPECT_TRUE(MenuCheckUpdate()->isVisible()) << "nothing hides the command";
        restart();
    }
}

TEST_F(UpdateModuleTest, AFailedStartLeavesNoUpdaterForALaterCheck)
{
    openWithoutUpdater(0);
    script.failCreation = true;
    InitSparkle();
    // From here on creation would succeed, so an empty checks list proves that neither the command
    // nor DoCheckUpdate creates the updater again.
    script.failCreation = false;
    boxes.shown.clear();

    MenuCheckUpdate()->trigger();
    EXPECT_EQ(texts(boxes.shown), QStringList({Failed}));
    // Boxes are not cleared in between: the non-interactive check also shows the failure, giving
    // two boxes in all.
    DoCheckUpdate(false);
    EXPECT_EQ(texts(boxes.shown), QStringList({Failed, Failed}));
    EXPECT_TRUE(script.checks.empty());
}

TEST_F(UpdateModuleTest, TheCheckWithoutInterfaceGoesToTheUpdaterToo)
{
    openWithoutUpdater(0);
    InitSparkle();
    // DoCheckUpdate(false) reaches the driver as a silent check and DoCheckUpdate(true) as an
    // interactive one, in call order and without any box.
    DoCheckUpdate(false);
    DoCheckUpdate(true);
    EXPECT_EQ(script.checks, std::vector<std::string>({"silent", "interactive"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateModuleTest, EachNotificationIsOneLineOfTheDebugLogAndOneRowOfTheEventLog)
{
    openWithoutUpdater(0);
    InitSparkle();
    TSUUpdater &updater = *Updater;
    const SUAppcastItemMBS untitled({.title = "",
                                     .versionString = "1.2.0",
                                     .shortVersionString = "",
                                     .dsaSignature = "MC0",
                                     .infoURL = "",
                                     .itemDescription = ""});

    updater.Event_willInstallUpdate(untitled);
    updater.Event_didFindValidUpdate(untitled);
    updater.Event_updaterDidNotFindUpdate();
    // Each event writes its name. The found-update event adds title, version and DSA signature
    // lines, so an empty title still gives "Title: " with its space, while the empty short
    // version, URL and description add no line.
    const QStringList lines
        = {"willInstallUpdate", "didFindValidUpdate", "Title: ",
           "Version: 1.2.0",    "DSA Signature: MC0", "updaterDidNotFindUpdate"};
    EXPECT_EQ(debugLog(), lines);
    EXPECT_EQ(eventLog(), lines);
    // Writing rows to the event log does not show its window.
    EXPECT_FALSE(WEventLog::instance().isVisible());
}
