/*
 * Tests the program's start-up and shutdown. They cover the order of the Open event's steps and
 * what holds before each, the main window's geometry and picture scale for several available
 * screen areas, and the title and preferences path. They also cover the fatal-error box when a
 * picture or a menu item is absent, quitting through the menu or the close box, and errors thrown
 * by menu handlers or painting. recordSteps swaps each hook in App::steps for a recorder that
 * appends its name to trace, so the order can be compared afterwards. Tests that loop over cases
 * call TearDown and SetUp between runs to start the application afresh.
 */
#include "Version.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Guard.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Screens.h"
#include "game/MW.h"
#include "support/AppFixture.h"
#include "update/UpdateModule.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace {

class StartupTest : public AppFixture
{
protected:
    // Replaces every step that other parts of the program provide with a
    // recorder that notes its name and checks what must hold by then.
    void recordSteps(App &app)
    {
        // Builds a hook that records name and then runs check, if any, at the moment the step
        // runs.
        auto note = [this](const char *name, std::function<void()> check = {}) {
            return [this, name, check] {
                trace.push_back(name);
                if (check)
                    check();
            };
        };
        MW &mw = MW::instance();
        // At this point the window is already shown and placed, the preferences folder exists and
        // the defaults are set. Its return value 2 becomes AppLanguage, which the setAppTexts
        // check expects.
        app.steps.autoLanguage = [this, &app, &mw] {
            trace.push_back("autoLanguage");
            EXPECT_EQ(app.PrefVersion, 5);
            EXPECT_FALSE(FindMenuItem("MenuTools")->isVisible());
            EXPECT_TRUE(mw.isVisible());
            EXPECT_EQ(mw.geometry(), QRect(0, 20, 1440, 880));
            EXPECT_TRUE(QDir(prefsFolder() + "/Quorvellia").exists());
            EXPECT_EQ(app.Longueur, 135.0);
            EXPECT_EQ(app.Unit, 0);
            EXPECT_EQ(app.Orientation, 1);
            return 2;
        };
        app.steps.setAppTexts = note("setAppTexts", [] { EXPECT_EQ(AppLanguage, 2); });
        app.steps.hideCalibration = note("hideCalibration");
        // Changes Longueur as read preferences might, to show that the later steps see the value
        // read.
        app.steps.readPreferences = note("readPreferences", [&app, &mw] {
            EXPECT_FALSE(CheckAtStart);
            EXPECT_EQ(mw.NbrPictures, 15);
            app.Longueur = 250.0;
        });
        app.steps.buildRecentMenu = note("buildRecentMenu", [&app] { EXPECT_EQ(app.Scale, 0.5); });
        app.steps.hideSplashScreen = note("hideSplashScreen");
        app.steps.defaultPrinter = note("defaultPrinter");
        app.steps.getNetworkInterface = note("getNetworkInterface");
        // Returns 2.0, which initSparkle then finds as app.Scale; at this point the window still
        // carries the screen's title.
        app.steps.backingScaleFactor = [this, &mw] {
            trace.push_back("backingScaleFactor");
            EXPECT_EQ(mw.windowTitle(), QStringLiteral("MyScreen"));
            return 2.0;
        };
        app.steps.initSparkle = note("initSparkle", [&app, &mw] {
            EXPECT_EQ(mw.windowTitle(), app.AppFullName);
            EXPECT_EQ(app.Scale, 2.0);
            // A Factor still at 0 here shows that the picture scale is set only after the last
            // step.
            EXPECT_EQ(mw.Factor, 0.0) << "the picture scale comes last";
        });
    }

    std::vector<std::string> trace;
};

} // namespace

TEST_F(StartupTest, OpenEventRunsItsStepsInOrder)
{
    useTestResources();
    App &app = startApp();
    CheckAtStart = true;
    recordSteps(app);
    app.Event_Open();

    // setAppTexts runs twice: after the language is chosen and again after the recent menu is
    // built.
    const std::vector<std::string> expected = {
        "autoLanguage",        "setAppTexts",        "hideCalibration",  "readPreferences",
        "buildRecentMenu",     "setAppTexts",        "hideSplashScreen", "defaultPrinter",
        "getNetworkInterface", "backingScaleFactor", "initSparkle",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(MW::instance().FirstLaunch);
    // The expected factor is the width minus 40, over 4395, times 0.9: for a 1440-wide area this
    // gives 1400 / 4395 * 0.9.
    EXPECT_NEAR(MW::instance().Factor, 1400.0 / 4395.0 * 0.9, 1e-12);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, MainWindowFillsTheAvailableAreaBelowAStrip)
{
    useTestResources();
    const struct
    {
        QRect available;
        double factor;
    } cases[] = {
        {QRect(0, 0, 1440, 900), 1400.0 / 4395.0 * 0.9},
        {QRect(0, 0, 1024, 768), 984.0 / 4395.0 * 0.9},
        {QRect(64, 27, 1024, 741), 984.0 / 4395.0 * 0.9},
    };
    for (const auto &c : cases) {
        const fw::ScopedOverride screen(fw::Screens::AvailableGeometrySeam, c.available);
        App &app = openApp();
        MW &mw = MW::instance();
        EXPECT_EQ(app.WindowBarHeight, 20);
        EXPECT_FALSE(mw.windowState() & Qt::WindowMaximized);
        // The window is shifted down by WindowBarHeight and loses that much height; for example
        // (64, 27, 1024, 741) gives (64, 47, 1024, 721).
        EXPECT_EQ(mw.geometry(), QRect(c.available.left(), c.available.top() + 20,
                                       c.available.width(), c.available.height() - 20));
        EXPECT_NEAR(mw.Factor, c.factor, 1e-12);
        EXPECT_EQ(mw.NbrPictures, 15);
        // A fresh application for the next case, with the test resources again.
        TearDown();
        SetUp();
        useTestResources();
    }
}

// A Wayland compositor tells the program neither the desktop's free area nor
// where its window goes: the main window asks to be maximised, which is that
// area with the window's frame, and the picture scale takes the screen's width.
TEST_F(StartupTest, WhereTheCompositorPlacesWindowsTheMainWindowIsMaximised)
{
    useTestResources();
    const fw::ScopedOverride compositor(fw::Screens::CompositorPlacesWindowsSeam, true);
    App &app = openApp();
    MW &mw = MW::instance();
    EXPECT_TRUE(mw.isVisible());
    EXPECT_TRUE(mw.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(app.WindowBarHeight, 20);
    EXPECT_NEAR(mw.Factor, 1400.0 / 4395.0 * 0.9, 1e-12);
}

TEST_F(StartupTest, TitleCarriesTheProductNameAndVersion)
{
    useTestResources();
    App &app = openApp();
    // Two spaces come before "Version".
    const QString expected = QStringLiteral("Tumbledrake  Version %1.%2.%3 (Build %4)")
                                 .arg(Version::Major)
                                 .arg(Version::Minor)
                                 .arg(Version::Bug)
                                 .arg(Version::NonRelease);
    EXPECT_EQ(app.AppFullName, expected);
    EXPECT_EQ(MW::instance().windowTitle(), expected);
    EXPECT_TRUE(QRegularExpression("^Tumbledrake  Version \\d+\\.\\d+\\.\\d+ \\(Build \\d+\\)$")
                    .match(expected)
                    .hasMatch());
    // MyLongVersion is the title with the product prefix removed.
    EXPECT_EQ(app.MyLongVersion, expected.mid(QStringLiteral("Tumbledrake  Version ").size()));
    EXPECT_EQ(app.PrefFile, prefsFolder() + "/Quorvellia/MacPrefsTumbledrake.txt");
    EXPECT_FALSE(FindMenuItem("MenuTools")->isVisible());
    EXPECT_FALSE(FindMenuItem("MenuShowHideTools")->isVisible());
}

TEST_F(StartupTest, MissingRabbitPictureStopsTheOpenEventWithTheFatalErrorBox)
{
    // The test's pictures folder holds nothing.
    App &app = startApp();
    // Guard catches the failure that the missing picture raises and shows the fatal-error box.
    fw::Guard([&] { app.Event_Open(); });

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, TxtFatalError);
    EXPECT_EQ(boxes.shown[0].buttons, 0);
    EXPECT_EQ(boxes.shown[0].title, QString());
    // Factor is still 0 because the picture scale step never ran.
    EXPECT_EQ(MW::instance().Factor, 0.0);
    EXPECT_EQ(MW::instance().windowTitle(), app.AppFullName) << "the steps before it ran";
}

TEST_F(StartupTest, AMenuBarWithoutAToolsItemStopsTheOpenEventWithTheFatalErrorBox)
{
    for (const char *name : {"MenuTools", "MenuShowHideTools"}) {
        useTestResources();
        App &app = startApp();
        // The texts would stop at the missing item first.
        app.steps.setAppTexts = [] {};
        // Renaming the item makes FindMenuItem miss it when it looks it up by name.
        FindMenuItem(name)->setObjectName("gone");
        // Guard returns false when the call it runs fails.
        EXPECT_FALSE(fw::Guard([&] { app.Event_Open(); })) << name;
        ASSERT_EQ(boxes.shown.size(), 1u) << name;
        EXPECT_EQ(boxes.shown[0].text, TxtFatalError) << name;
        EXPECT_EQ(MW::instance().Factor, 0.0) << name << ": the later steps did not run";
        TearDown();
        boxes.shown.clear();
        SetUp();
    }
}

TEST_F(StartupTest, QuitFromTheMenuEndsTheLoopWithStatusZeroAndWritesNothing)
{
    useTestResources();
    App &app = startApp();
    // Both timers have a 0 interval and fire in the order they were started, so Open runs before
    // Quit.
    QTimer::singleShot(0, [&] {
        app.Event_Open();
        // A first run writes the file at start-up; take it away to see that quitting writes
        // nothing.
        EXPECT_TRUE(QFile::remove(app.PrefFile));
    });
    QTimer::singleShot(0, [] { FindMenuItem("FileQuit")->trigger(); });
    // The event loop ends when the program quits, and 0 is its exit status.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(app.Quitter);
    EXPECT_TRUE(app.QuitDone);
    EXPECT_FALSE(app.SomeThingHasChanged);
    // The file removed above is not written again, so the folder stays empty.
    EXPECT_TRUE(QDir(prefsFolder() + "/Quorvellia").isEmpty()) << "nothing is written at quit";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, TheCloseBoxQuitsLikeQuitAndQuittingTwiceQuitsOnce)
{
    useTestResources();
    App &app = startApp();
    QTimer::singleShot(0, [&] { app.Event_Open(); });
    QTimer::singleShot(0, [&] {
        // The close box is accepted and quits the program.
        EXPECT_TRUE(MW::instance().close());
        // A second quit request returns false, and the later Quit trigger does not run the
        // shutdown again.
        EXPECT_FALSE(app.DoClose());
        FindMenuItem("FileQuit")->trigger();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(app.QuitDone);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, AFailingMenuHandlerShowsTheFatalErrorInTheCurrentLanguageAndTheRunGoesOn)
{
    useTestResources();
    openApp();
    // Indexed by language: 0 English, 1 French, 2 German.
    const QString expected[] = {
        "You are the victim of a near fatal mistake...",
        "Vous êtes victime d'une erreur presque fatale...",
        "Sie sind das Opfer einer beinahe tödlichen Fehler...",
    };
    // The handler throws, and every trigger below shows the fatal-error box in the current
    // language instead of stopping the run.
    App::AddMenuHandler("EditUndo", []() -> bool { throw fw::NilObjectException(); });
    for (int language : {0, 1, 2}) {
        AppLanguage = language;
        SetAppTexts();
        boxes.shown.clear();
        FindMenuItem("EditUndo")->trigger();
        ASSERT_EQ(boxes.shown.size(), 1u) << language;
        EXPECT_EQ(boxes.shown[0].text, expected[language]);
    }
    // The board still answers.
    MW::instance().resize(800, 600);
    // The canvas is sized from the content area after the resize, 40 narrower, which shows that
    // the program still responds.
    EXPECT_EQ(MW::instance().Canvas1()->width(), MW::instance().content()->width() - 40);
}

TEST_F(StartupTest, AFailingRepaintShowsOneBoxOutsideThePaint)
{
    useTestResources();
    openApp();
    MW &mw = MW::instance();
    mw.Canvas1()->onPaint = [](fw::Graphics &) { throw fw::NilObjectException("applause"); };
    // Five repaints that all throw still show only one box.
    for (int i = 0; i < 5; ++i) {
        mw.Canvas1()->repaint();
        QApplication::processEvents();
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, TxtFatalError);
    // The box was shown outside the paint, not during it.
    EXPECT_FALSE(boxes.shown[0].duringPaint);
}
