/*
 * Holds the single App object, which CreateAppObject makes, hooks to the framework's handler of
 * escaped exceptions and to the menu items, and Destroy removes in the reverse order. Event_Open
 * lays the main window over the screen, sets default settings and then runs the start-up steps
 * through the replaceable functions in `steps`, so the preference file's values land on top of the
 * defaults. Preferences go through PrefsLayout in both directions: ApplyPreferences checks what
 * was read, and CurrentPreferences gathers what is written. Page values come from the printer
 * setup when it answers and fall back to a 72-dpi page otherwise, and ComputePixelsPerMM is run
 * again after each change to them.
 */
#include "app/App.h"

#include "Version.h"
#include "app/MainMenuBar.h"
#include "app/NetworkInterfaces.h"
#include "app/PrefsLayout.h"
#include "app/PrinterSetup.h"
#include "app/platform/PlatformModule.h"
#include "app/recent/OpenDocumentDialog.h"
#include "app/recent/RecentFilesModule.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "framework/core/Conversions.h"
#include "framework/core/EndOfLine.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Guard.h"
#include "framework/core/Random.h"
#include "framework/io/Backup.h"
#include "framework/io/SpecialFolder.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/Screens.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "game/DlgInfos.h"
#include "game/GameRules.h"
#include "game/MW.h"
#include "game/Resources.h"
#include "game/SplashScreen.h"
#include "update/UpdateModule.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

// The window's top-left corner as Event_Open leaves it, then replaced by the preference file's
// values; ApplyPreferences keeps the top at 100 or more.
int OldMWTop = 0;
int OldMWLeft = 0;

namespace {

// The only App; instance() and exists() go through it, so CreateAppObject must run before any call
// to instance().
std::unique_ptr<App> g_app;
// The application's handler of escaped exceptions, in force from
// CreateAppObject to Destroy.
std::optional<fw::ScopedOverride<fw::UnhandledExceptionHandler>> g_unhandledExceptions;

// The calibration controls of the Preferences dialog stay hidden.
constexpr bool ShowCalibration = false;
// What the Open event decided for them; nothing before it.
std::optional<bool> g_calibrationShown;

// What the network information shows when there is none.
const QString NoIPAdress = QStringLiteral("???.???.???.???");
const QString NoMACAdress = QStringLiteral("XX:XX:XX:XX:XX:XX");
const QString NoSubnetMask = QStringLiteral("XXX.XXX.XXX.0");

QString longVersion()
{
    return App::ShortVersion() + QLatin1String(" (Build ") + QString::number(Version::NonRelease)
           + QLatin1Char(')');
}

} // namespace

// Does nothing until the hideCalibration step has set g_calibrationShown; after that it shows or
// hides all four calibration controls together, and with ShowCalibration false it hides them.
void ApplyPrefsDlgCalibration(PrefsDlg &dialog)
{
    if (!g_calibrationShown)
        return;
    const bool shown = *g_calibrationShown;
    dialog.GBScaling()->setVisible(shown);
    dialog.RBInch()->setVisible(shown);
    dialog.RBmm()->setVisible(shown);
    dialog.Line1()->setVisible(shown);
}

App &App::instance()
{
    return fw::Deref(g_app.get(), "App");
}

bool App::exists()
{
    return g_app != nullptr;
}

// g_app is set first so that code reached from here can already call App::instance(). The menu bar
// is made before RegisterMenuHandlers, whose look-up by name silently skips items it does not
// find. A second call replaces both the App and the handler.
App &App::CreateAppObject()
{
    g_app = std::make_unique<App>();
    MainMenuBar::instance();
    // The handler checks exists() first, so an exception that escapes while there is no App
    // reaches nothing.
    g_unhandledExceptions.emplace(fw::UnhandledExceptionHandlerSeam, [](std::exception_ptr e) {
        if (App::exists())
            App::instance().Event_UnhandledException(e);
    });
    g_app->RegisterMenuHandlers();
    return *g_app;
}

// The handler goes before the object, so no exception raised during the teardown is passed to an
// App being destroyed.
void App::Destroy()
{
    g_unhandledExceptions.reset();
    g_app.reset();
}

// Each start-up step is a std::function that Event_Open calls in turn, so one step can be replaced
// without touching the others; the steps that capture this are only valid while this App lives.
App::App()
{
    steps.autoLanguage = [] { return AutoLanguage(); };
    steps.setAppTexts = [] { SetAppTexts(); };
    steps.hideCalibration = [] {
        g_calibrationShown = ShowCalibration;
        if (PrefsDlg *dialog = fw::ExistingInstance<PrefsDlg>())
            ApplyPrefsDlgCalibration(*dialog);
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

QString App::ShortVersion()
{
    return QString::number(Version::Major) + QLatin1Char('.') + QString::number(Version::Minor)
           + QLatin1Char('.') + QString::number(Version::Bug);
}

fw::FolderItem App::ExecutableFile()
{
    return fw::SpecialFolder::executableFolder().child(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

// A name with no menu item is skipped without any error, and the handler's bool result is dropped.
// Because the item is the connection's context, Qt removes the connection when the item is
// destroyed.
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
    // Each handler looks up App::instance() when it is triggered instead of keeping this, so it
    // reaches whichever App exists at that moment.
    for (const auto &[name, handler] : handlers)
        AddMenuHandler(QString::fromLatin1(name),
                       [handler] { return (App::instance().*handler)(); });

    // The quit item goes the framework's way: the application's CancelClose.
    AddMenuHandler(QStringLiteral("FileQuit"), [] {
        App::instance().Event_CancelClose();
        return true;
    });
}

// The order matters: the defaults are set before readPreferences so that values absent from the
// file keep them, and setAppTexts runs a second time after the file has been read because the file
// may change AppLanguage.
void App::Event_Open()
{
    const QString version = longVersion();
    AppFullName = QLatin1String(Version::ProductName) + QLatin1String("  Version ") + version;
    PrefVersion = 5;
    MyLongVersion = version;

    fw::Deref(MenuTools(), "MenuTools").setVisible(false);

    MW &mw = MW::instance();
    mw.setVisible(true);
    mw.FirstLaunch = true;

    // 20 pixels are kept above the window, e.g. an available area of 0,0 1920x1080 gives a window
    // at 0,20 of size 1920x1060.
    WindowBarHeight = 20;
    const QRect available = fw::Screens::availableGeometry();
    if (fw::Screens::compositorPlacesWindows()) {
        // The program learns neither the desktop's free area nor where its
        // window goes: the compositor gives a maximised window that area,
        // frame included, so the Go button below the board is on screen.
        mw.setWindowState(mw.windowState() | Qt::WindowMaximized);
    } else {
        mw.setGeometry(available.left(), available.top() + WindowBarHeight, available.width(),
                       available.height() - WindowBarHeight);
    }

    // The file is <preferences folder>/Quorvellia/MacPrefsTumbledrake.txt, and the folder is made
    // when it is missing.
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
    OldMWTop = mw.geometry().top();
    OldMWLeft = mw.geometry().left();
    PreferencesFileInUse = false;

    // When the file does not exist, ReadPreferences writes one at once from the defaults set
    // above.
    steps.readPreferences();
    Scale = Longueur / 500.0;
    steps.buildRecentMenu();
    steps.setAppTexts();
    steps.hideSplashScreen();
    fw::Deref(MenuTools(), "MenuTools").setVisible(false);
    fw::Deref(MenuShowHideTools(), "MenuShowHideTools").setVisible(false);
    steps.defaultPrinter();
    steps.getNetworkInterface();
    Scale = steps.backingScaleFactor();
    mw.setWindowTitle(AppFullName);
    steps.initSparkle();

    // The rabbit's width without decoding it: the first game does that. The
    // screen's available width stands for the window's everywhere: under a
    // compositor it is the screen's whole width, which a maximised window
    // takes too unless a panel stands at the screen's side.
    const int rabbitWidth = PictureSize(Lapin_AA_293x293).width();
    mw.Factor = PictureFactor(available.width(), rabbitWidth, mw.NbrPictures);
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

// Returns false in every case. Later calls set the flags again, but only the first one asks the
// event loop to exit, through m_quitRequested.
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
    AboutDlg::instance().ShowModal();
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
    DoCheckUpdateFromMenu();
    return true;
}

bool App::_MenuOpen_Action()
{
    const fw::FolderItem file = GetOpenFolderItem(MyBinFiles());
    if (!file.isNull()) {
        AddRecentFile(file);
        WritePreferences();
    }
    return true;
}

// Three cases: the file exists with no error and is read; the file is not found and a new one is
// written from the current values; any other error code is reported to the user and nothing is
// written.
void App::ReadPreferences()
{
    fw::FolderItem file(PrefFile);
    const int code = file.lastErrorCode();
    if (file.exists() && code == fw::FileNoError)
        ReadPreferencesFile(file);
    else if (code == fw::FileNotFound)
        WritePreferences();
    else
        AfficheFileError(file);
}

// PreferencesFileInUse stays true while the file is being read. Input is capped at
// PrefsLayout::MaxFileSize, and both a parse failure (RuntimeException) and bad_alloc end up in
// the same warning.
void App::ReadPreferencesFile(fw::FolderItem &file)
{
    PreferencesFileInUse = true;
    bool unreadable = false;
    try {
        const std::unique_ptr<fw::TextInputStream> in
            = fw::TextInputStream::Open(file, PrefsLayout::MaxFileSize);
        ApplyPreferences(PrefsLayout::Read(*in));
        in->Close();
    } catch (const fw::RuntimeException &) {
        unreadable = true;
    } catch (const std::bad_alloc &) {
        // More than the memory holds: the rest of start-up goes on all the same.
        unreadable = true;
    }
    if (unreadable) {
        fw::MsgBox(file.displayName() + QStringLiteral(". ") + TxtReadError, fw::MsgIconExclamation,
                   TxtWarning + QStringLiteral(" !"));
        // The unreadable file stays beside the new one, so that rewriting it
        // from what was read never costs the user the rest of the settings.
        // What cannot be kept, or may not be, is not written over either.
        if (fw::KeepBackup(file, file.name() + QStringLiteral(".bak")))
            WritePreferences();
        else
            AfficheFileError(file);
    }
    PreferencesFileInUse = false;
}

// Only a finite length is taken, and the scale follows it, e.g. Longueur 135 gives Scale 0.27. The
// top is clamped, so a stored top of 40 becomes 100.
void App::ApplyPreferences(const PrefsValues &v)
{
    // A number too large for a double reads as an infinity, which the file
    // could not carry back: the length in force stays.
    if (std::isfinite(v.longueur))
        Longueur = v.longueur;
    Scale = Longueur / 500.0;
    Unit = v.unit;
    AppLanguage = v.language;
    Orientation = v.orientation;
    OldMWTop = std::max(100, v.top);
    OldMWLeft = v.left;

    // Paths that the file announced but does not hold count as missing.
    bool missing = v.recentPaths.size() < v.recentCount;
    QList<fw::FolderItem> recents;
    for (const QString &path : v.recentPaths) {
        fw::FolderItem file(path);
        if (!file.isNull() && file.exists())
            recents.append(std::move(file));
        else
            missing = true;
    }
    LoadRecentFiles(recents);
    // The stored index is taken only when the file holds one, and it is reset to -1 if any recent
    // entry is missing or none was announced.
    if (v.storedIndex) {
        RecentStoredIndex = *v.storedIndex;
        if (missing || v.recentCount == 0)
            RecentStoredIndex = -1;
    }
    if (v.automaticLanguage) {
        LanguageIsAutomatic = *v.automaticLanguage;
        if (LanguageIsAutomatic)
            AppLanguage = fw::ValInt(LookupAutoLangage(QString()));
    }
    // A damaged file may hold any number here: keep to what a game can have.
    if (v.nbrPictures)
        MW::instance().NbrPictures = StoredRabbitCount(*v.nbrPictures);
}

// Recent paths are read from column 1 of the first RecentCount rows of the list, and recentCount
// is set from the paths actually gathered, so the two always match. Top and left come from the
// window's current geometry, not from OldMWTop and OldMWLeft.
PrefsValues App::CurrentPreferences() const
{
    const MW &mw = MW::instance();
    const fw::ListBox &list = Recents();
    PrefsValues v;
    v.version = PrefVersion;
    v.longueur = Longueur;
    v.unit = Unit;
    v.language = AppLanguage;
    v.orientation = Orientation;
    v.top = mw.geometry().top();
    v.left = mw.geometry().left();
    for (int i = 1; i <= RecentCount; ++i)
        v.recentPaths.append(list.Cell(i - 1, 1));
    v.recentCount = int(v.recentPaths.size());
    v.storedIndex = RecentStoredIndex;
    v.automaticLanguage = LanguageIsAutomatic;
    v.nbrPictures = mw.NbrPictures;
    return v;
}

// Only IOException is caught; on that path the error is shown and false is returned.
// PreferencesFileInUse is cleared on both the success and the failure path.
bool App::WritePreferences()
{
    fw::FolderItem file(PrefFile);
    PreferencesFileInUse = true;
    try {
        const std::unique_ptr<fw::TextOutputStream> out = fw::TextOutputStream::Create(file);
        PrefsLayout::Write(*out, CurrentPreferences());
        out->Close();
    } catch (const fw::IOException &) {
        PreferencesFileInUse = false;
        AfficheFileError(file);
        return false;
    }
    PreferencesFileInUse = false;
    return true;
}

// Returns true when the file has no error or has exactly the accepted code; any other code shows a
// message and returns false. A null item throws instead.
bool App::AfficheFileError(const fw::FolderItem &file, int accepted)
{
    if (file.isNull())
        throw fw::NilObjectException("FolderItem");
    const int code = file.lastErrorCode();
    if (code == fw::FileNoError || code == accepted)
        return true;
    TrouveFileErreur(file, code);
    return false;
}

// A known code gives the file's name, a line end and its meaning. Any other code gives the generic
// read/write text followed by the number, e.g. code 105 ends the text with "(105).".
void App::TrouveFileErreur(const fw::FolderItem &file, int code)
{
    if (file.isNull())
        throw fw::NilObjectException("FolderItem");
    const QString *meaning = nullptr;
    switch (code) {
    case fw::FileDestDoesNotExist:
        meaning = &TxtErrDestNotExist;
        break;
    case fw::FileNotFound:
        meaning = &TxtErrFileNotFound;
        break;
    case fw::FileAccessDenied:
        meaning = &TxtErrAccessDenied;
        break;
    case fw::FileNotEnoughMemory:
        meaning = &TxtErrOutOfMemory;
        break;
    case fw::FileInUse:
        meaning = &TxtErrFileInUse;
        break;
    case fw::FileInvalidName:
        meaning = &TxtErrInvalidName;
        break;
    default:
        break;
    }
    QString text;
    if (meaning) {
        text = file.displayName() + fw::EndOfLine + *meaning;
    } else {
        text = TxtErrReadWrite + file.displayName() + fw::EndOfLine + TxtErrUnknownIO
               + QStringLiteral(" (") + fw::Str(code) + QStringLiteral(").");
    }
    fw::MsgBox(text, fw::MsgIconExclamation, TxtWarning + QStringLiteral(" !"));
}

// E.g. 72 dpi gives 72 / 25.4, about 2.83 pixels per millimetre.
void App::ComputePixelsPerMM()
{
    HPixelsPerMM = HorizontalResolution / 25.4;
    VPixelsPerMM = VerticalResolution / 25.4;
}

// The fallback page is 72 dpi in both directions; the landscape page has the two printable sizes
// of the portrait page swapped.
void App::SetDefaultPageValues(bool landscape)
{
    HorizontalResolution = 72;
    VerticalResolution = 72;
    if (landscape) {
        PrintableWidthInPixels = 783;
        PrintableHeightInPixels = 559;
    } else {
        PrintableWidthInPixels = 559;
        PrintableHeightInPixels = 783;
    }
}

// The page setup in the current orientation. In landscape the page setup's
// sizes are taken crosswise.
void App::TakeOrientedPageValues(PrinterSetup &setup)
{
    // Orientation 2 asks the setup for landscape, and every value other than 1 takes the crosswise
    // branch below.
    setup.SetLandscape(Orientation == 2);
    HorizontalResolution = setup.HorizontalResolution();
    VerticalResolution = setup.VerticalResolution();
    if (Orientation == 1) {
        PageHeight = setup.PageHeight();
        PageWidth = setup.PageWidth();
        PrintableHeightInPixels = setup.Height();
        PrintableWidthInPixels = setup.Width();
    } else {
        PageHeight = setup.PageWidth();
        PageWidth = setup.PageHeight();
        PrintableHeightInPixels = setup.Width();
        PrintableWidthInPixels = setup.Height();
    }
}

// The setup is made on the first call, and every later call returns that same object.
PrinterSetup &App::PageSetup()
{
    if (!PtrSp)
        PtrSp = NewPrinterSetup();
    return fw::Deref(PtrSp.get(), "PrinterSetup");
}

// Values are copied only when the dialog is accepted, and then Orientation follows the dialog's
// choice. Any std::exception counts as no printer. The pixels per millimetre are computed again on
// every path.
void App::PrinterSetUp()
{
    PrinterExist = false;
    try {
        PrinterSetup &setup = PageSetup();
        if (setup.ShowPageSetupDialog()) {
            PageTop = setup.PageTop();
            PageLeft = setup.PageLeft();
            PageHeight = setup.PageHeight();
            PageWidth = setup.PageWidth();
            HorizontalResolution = setup.HorizontalResolution();
            VerticalResolution = setup.VerticalResolution();
            PrintableHeightInPixels = setup.Height();
            PrintableWidthInPixels = setup.Width();
            Orientation = setup.Landscape() ? 2 : 1;
            PrinterExist = true;
        }
    } catch (const std::exception &) {
        PrinterExist = false;
    }
    // Without the user's choice the fallback page is a landscape one, and the
    // orientation stays the one the preferences keep.
    if (!PrinterExist)
        SetDefaultPageValues(true);
    ComputePixelsPerMM();
}

// If the setup throws partway through, PrinterExist stays false and the fallback page follows the
// orientation kept in the preferences.
void App::DefaultPrinter()
{
    PrinterExist = false;
    try {
        PrinterSetup &setup = PageSetup();
        TakeOrientedPageValues(setup);
        PageTop = setup.PageTop();
        PageLeft = setup.PageLeft();
        PrinterExist = true;
    } catch (const std::exception &) {
        SetDefaultPageValues(Orientation == 2);
    }
    ComputePixelsPerMM();
}

void App::UpdateMenus() { }

// The dialog may change AppLanguage and LanguageIsAutomatic while it is shown, so both are saved
// first. On cancel they are put back and the texts are set again. On OK the page values follow the
// new orientation before the preferences are written.
void App::DoPrefs()
{
    PrefsDlg &dialog = PrefsDlg::instance();
    dialog.Ok = false;
    dialog.Longueur = Longueur;
    dialog.Unit = Unit;
    dialog.Orientation = Orientation;
    const int language = AppLanguage;
    const bool automatic = LanguageIsAutomatic;
    dialog.CBUpdAtStart()->setChecked(CheckAtStart);
    MW &mw = MW::instance();
    dialog.NbrPictures = mw.NbrPictures;

    dialog.ShowModal();

    if (!dialog.Ok) {
        AppLanguage = language;
        LanguageIsAutomatic = automatic;
        SetAppTexts();
        return;
    }
    mw.NbrPictures = dialog.NbrPictures;
    Longueur = dialog.Longueur;
    Scale = Longueur / 500.0;
    Unit = dialog.Unit;
    CheckAtStart = dialog.CBUpdAtStart()->isChecked();
    Orientation = dialog.Orientation;
    if (PrinterExist)
        TakeOrientedPageValues(PageSetup());
    else
        SetDefaultPageValues(Orientation == 2);
    WritePreferences();
    ComputePixelsPerMM();

    // The picture scale comes last: a missing picture must not cost the
    // settings that the user has just confirmed.
    mw.Factor = PictureFactor(fw::Screens::availableGeometry().width(),
                              PictureSize(Lapin_AA_293x293).width(), mw.NbrPictures);
}

// Picks the first interface whose address is not 0.0.0.0. Placeholders replace all three values
// when no interface qualifies, an exception occurs or the network is not connected. The About
// dialog's URL and update labels are shown only while connected, and the dialog is hidden
// afterwards.
void App::GetNetworkInterface()
{
    bool chosen = false;
    NetworkInterfaceInfo info;
    try {
        NetworkService &network = Network();
        for (int index = 0; index <= network.InterfaceCount() - 1; ++index) {
            info = network.Interface(index);
            IPAdress = info.IPAddress;
            if (IPAdress != QLatin1String("0.0.0.0")) {
                chosen = true;
                break;
            }
        }
    } catch (const std::exception &) {
        chosen = false;
    }
    if (chosen) {
        MACAdress = info.MACAddress;
        SubnetMask = info.SubnetMask;
    }
    const bool connected = Network().IsConnected();
    if (!chosen || !connected) {
        IPAdress = NoIPAdress;
        MACAdress = NoMACAdress;
        SubnetMask = NoSubnetMask;
    }
    AboutDlg &about = AboutDlg::instance();
    about.STURL()->setVisible(connected);
    about.STUpdate()->setVisible(connected);
    about.hide();
}

// An existing file is only announced. A missing one is removed from the recent list, the
// preferences are rewritten without it, and then the error is shown.
void App::ReadThisFile(const fw::FolderItem &file)
{
    if (file.exists()) {
        // Opening a document only announces it, in these words whatever the language.
        fw::MsgBox(QStringLiteral("Ouverture de ") + file.name());
        return;
    }
    RemoveRecentFile(file);
    WritePreferences();
    fw::MsgBox(TxtErrFileNotFound + QStringLiteral(" (") + file.displayName()
               + QStringLiteral(")."));
}

// "long" or "short" in any case selects the long or short date; both use the long time format. Any
// other format gives an empty string. The time comes from fw::Date::TotalSeconds, cut down to
// whole seconds.
QString App::GetDateTimeStr(const QString &format) const
{
    const QDateTime now
        = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(fw::Date::TotalSeconds()));
    const QString kind = format.toUpper();
    const QLocale locale;
    if (kind == QLatin1String("LONG"))
        return locale.toString(now.date(), QLocale::LongFormat) + QLatin1Char(' ')
               + locale.toString(now.time(), QLocale::LongFormat);
    if (kind == QLatin1String("SHORT"))
        return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
               + locale.toString(now.time(), QLocale::LongFormat);
    return QString();
}

void App::SetBgkPicture(const QImage *, QWidget *) { }

void App::DoHelp()
{
    DlgInfos::instance().ShowModal();
}
