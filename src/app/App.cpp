#include "app/App.h"

#include "Version.h"
#include "app/MainMenuBar.h"
#include "app/platform/PlatformModule.h"
#include "app/recent/RecentFilesModule.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/PrefsDlg.h"
#include "framework/Exceptions.h"
#include "framework/Guard.h"
#include "framework/MessageBox.h"
#include "framework/Screens.h"
#include "framework/SpecialFolder.h"
#include "game/MW.h"
#include "game/Resources.h"
#include "game/SplashScreen.h"
#include "update/UpdateModule.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

namespace {

std::unique_ptr<App> g_app;

// The calibration controls of the Preferences dialog stay hidden.
constexpr bool ShowCalibration = false;

QString longVersion()
{
    return QString::number(Version::Major) + QLatin1Char('.') + QString::number(Version::Minor)
           + QLatin1Char('.') + QString::number(Version::Bug) + QLatin1String(" (Build ")
           + QString::number(Version::NonRelease) + QLatin1Char(')');
}

} // namespace

App &App::instance()
{
    return fw::Deref(g_app.get(), "App");
}

bool App::exists()
{
    return g_app != nullptr;
}

App &App::CreateAppObject()
{
    g_app = std::make_unique<App>();
    MainMenuBar::instance();
    fw::SetUnhandledExceptionHandler([](std::exception_ptr e) {
        if (App::exists())
            App::instance().Event_UnhandledException(e);
    });
    g_app->RegisterMenuHandlers();
    return *g_app;
}

void App::Destroy()
{
    fw::SetUnhandledExceptionHandler(nullptr);
    g_app.reset();
}

App::App()
{
    steps.autoLanguage = [] { return AutoLanguage(); };
    steps.setAppTexts = [] { SetAppTexts(); };
    steps.hideCalibration = [] {
        PrefsDlg &dialog = PrefsDlg::instance();
        dialog.GBScaling()->setVisible(ShowCalibration);
        dialog.RBInch()->setVisible(ShowCalibration);
        dialog.RBmm()->setVisible(ShowCalibration);
        dialog.Line1()->setVisible(ShowCalibration);
    };
    steps.readPreferences = [this] { ReadPreferences(); };
    steps.buildRecentMenu = [] { BuildRecentMenu(); };
    steps.hideSplashScreen = [] { SplashScreen::instance().hide(); };
    steps.defaultPrinter = [this] { DefaultPrinter(); };
    steps.getNetworkInterface = [this] { GetNetworkInterface(); };
    steps.backingScaleFactor = [] { return GetBackingScaleFactor(); };
    steps.initSparkle = [] { InitSparkle(); };
}

App::~App() = default;

void App::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    QAction *item = FindMenuItem(itemName);
    if (!item)
        return;
    QObject::connect(item, &QAction::triggered, item,
                     [handler = std::move(handler)] { fw::Guard([&] { handler(); }); });
}

void App::RegisterMenuHandlers()
{
    const std::pair<const char *, bool (App::*)()> handlers[] = {
        {"AidePreferences", &App::_AidePreferences_Action},
        {"AideApropos", &App::_AideApropos_Action},
        {"FilePrtOptions", &App::_FilePrtOptions_Action},
        {"AideHelp", &App::_AideHelp_Action},
        {"MenuShowHideTools", &App::_MenuShowHideTools_Action},
        {"MenuCheckUpdate", &App::_MenuCheckUpdate_Action},
        {"MenuOpen", &App::_MenuOpen_Action},
    };
    for (const auto &[name, handler] : handlers)
        AddMenuHandler(QString::fromLatin1(name),
                       [handler] { return (App::instance().*handler)(); });

    // The quit item goes the framework's way: the application's CancelClose.
    AddMenuHandler(QStringLiteral("FileQuit"), [] {
        App::instance().Event_CancelClose();
        return true;
    });
}

double App::PictureFactor(int availableWidth, int rabbitWidth, int rabbits)
{
    // A count below one would give an endless or negative scale.
    const int width = availableWidth - 40;
    const double total = double(rabbitWidth) * double(std::max(1, rabbits));
    return (double(width) / total) * 0.9;
}

void App::Event_Open()
{
    const QString version = longVersion();
    AppFullName = QLatin1String(Version::ProductName) + QLatin1String("  Version ") + version;
    PrefVersion = 5;
    MyLongVersion = version;

    FindMenuItem(QStringLiteral("MenuTools"))->setVisible(false);

    MW &mw = MW::instance();
    mw.setVisible(true);
    mw.FirstLaunch = true;

    WindowBarHeight = 20;
    const QRect available = fw::Screens::availableGeometry();
    mw.setGeometry(available.left(), available.top() + WindowBarHeight, available.width(),
                   available.height() - WindowBarHeight);
    mw.DoResize();

    PreferencesFileName = QStringLiteral("MacPrefsTumbledrake.txt");
    PrefsFolder = fw::SpecialFolder::preferences().child(QStringLiteral("Quorvellia"));
    if (!PrefsFolder.exists())
        PrefsFolder.createAsFolder();
    PrefFile = PrefsFolder.path() + QLatin1Char('/') + PreferencesFileName;

    DefaultLength = 135.0;
    Longueur = DefaultLength;
    AppLanguage = 0;
    Unit = 0;
    Orientation = 1;
    AppLanguage = steps.autoLanguage();
    steps.setAppTexts();
    steps.hideCalibration();
    CheckAtStart = false;
    mw.NbrPictures = 15;

    steps.readPreferences();
    Scale = Longueur / 500.0;
    steps.buildRecentMenu();
    steps.setAppTexts();
    steps.hideSplashScreen();
    FindMenuItem(QStringLiteral("MenuTools"))->setVisible(false);
    FindMenuItem(QStringLiteral("MenuShowHideTools"))->setVisible(false);
    steps.defaultPrinter();
    steps.getNetworkInterface();
    Scale = steps.backingScaleFactor();
    mw.setWindowTitle(AppFullName);
    steps.initSparkle();

    const QImage &rabbit = fw::Deref(Lapin_AA_293x293(), "Lapin-AA_293x293.png");
    mw.Factor = PictureFactor(available.width(), rabbit.width(), mw.NbrPictures);
    mw.FirstLaunch = true;
}

bool App::Event_CancelClose()
{
    return DoClose();
}

bool App::Event_UnhandledException(std::exception_ptr)
{
    fw::MsgBox(TxtFatalError);
    return true;
}

bool App::DoClose()
{
    UpdateMenus();
    Quitter = true;
    SomeThingHasChanged = false;
    QuitDone = true;
    if (!m_quitRequested) {
        m_quitRequested = true;
        QCoreApplication::exit(0);
    }
    return false;
}

bool App::_AidePreferences_Action()
{
    DoPrefs();
    return false;
}

bool App::_AideApropos_Action()
{
    return true;
}

bool App::_FilePrtOptions_Action()
{
    PrinterSetUp();
    return false;
}

bool App::_AideHelp_Action()
{
    DoHelp();
    return true;
}

bool App::_MenuShowHideTools_Action()
{
    return false;
}

bool App::_MenuCheckUpdate_Action()
{
    return true;
}

bool App::_MenuOpen_Action()
{
    return true;
}

void App::ReadPreferences() { }

void App::PrinterSetUp() { }

void App::DefaultPrinter() { }

void App::UpdateMenus() { }

void App::DoPrefs() { }

void App::GetNetworkInterface() { }

void App::DoHelp() { }
