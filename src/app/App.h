#pragma once

#include "framework/io/FolderItem.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class PrefsDlg;
class PrinterSetup;
class QAction;
class QImage;
class QWidget;
struct PrefsValues;

// The main window's top and left edges: from the window once the Open event
// has placed it, then as the preferences file stored them. Nothing moves the
// window to them.
extern int OldMWTop;
extern int OldMWLeft;

// The application object: the values that hold for the whole program, the
// start-up configuration, the menu commands and the quit path.
class App
{
public:
    // The single application object; exists from CreateAppObject to the end of the run.
    static App &instance();
    static bool exists();
    // Creates the object, gives it its menu bar and registers its menu handlers.
    static App &CreateAppObject();
    static void Destroy();

    App();
    virtual ~App();

    QString PreferencesFileName;
    int PrefVersion = 1;
    double Longueur = 0.0;
    double Scale = 0.0;
    double DefaultLength = 0.0;
    int Unit = 0;
    QString IPAdress;
    QString MACAdress;
    QString SubnetMask;
    bool PrinterExist = false;
    int PageTop = 0;
    int PageLeft = 0;
    int PageHeight = 0;
    int PageWidth = 0;
    int PrintableHeightInPixels = 0;
    int PrintableWidthInPixels = 0;
    int Orientation = 0;
    QString PrefFile;
    bool SomeThingHasChanged = false;
    double HPixelsPerMM = 0.0;
    double VPixelsPerMM = 0.0;
    int HorizontalResolution = 0;
    int VerticalResolution = 0;
    fw::FolderItem PrefsFolder;
    bool Quitter = false;
    bool PreferencesFileInUse = false;
    bool QuitDone = false;
    int WindowBarHeight = 0;
    QString AppFullName;
    QString MyLongVersion;
    // The page setup, made on first need and kept for the whole run.
    std::unique_ptr<PrinterSetup> PtrSp;

    // The program's short version, "major.minor.bug".
    static QString ShortVersion();
    // The running executable (the installed program, with any link to it resolved).
    static fw::FolderItem ExecutableFile();

    // What the Open event calls on other parts of the program, in the order it
    // calls them. Tests replace entries to watch the order.
    struct OpenSteps
    {
        std::function<int()> autoLanguage;
        std::function<void()> setAppTexts;
        std::function<void()> hideCalibration;
        std::function<void()> readPreferences;
        std::function<void()> buildRecentMenu;
        std::function<void()> hideSplashScreen;
        std::function<void()> defaultPrinter;
        std::function<void()> getNetworkInterface;
        std::function<double()> backingScaleFactor;
        std::function<void()> initSparkle;
    };
    OpenSteps steps;

    // Events
    void Event_Open();
    bool Event_CancelClose();
    bool Event_UnhandledException(std::exception_ptr exception);

    // Menu handlers
    bool _AidePreferences_Action();
    bool _AideApropos_Action();
    bool _FilePrtOptions_Action();
    bool _AideHelp_Action();
    bool _MenuShowHideTools_Action();
    bool _MenuCheckUpdate_Action();
    bool _MenuOpen_Action();

    // Reads the preferences file once at start-up. A missing file is written
    // from the values in memory; an unreadable one (or anything but a plain
    // file of at most PrefsLayout::MaxFileSize bytes) is reported, kept beside
    // it as "<name>.bak" and written anew.
    void ReadPreferences();
    // Rewrites the whole preferences file, atomically; a failure is reported
    // and leaves the old file. True when the file was written.
    bool WritePreferences();

    // File errors: true when the item's last error code is 0 (or the accepted
    // code); otherwise a warning names the file and the error, and the result
    // is false.
    bool AfficheFileError(const fw::FolderItem &file, int accepted = fw::FileNoError);
    void TrouveFileErreur(const fw::FolderItem &file, int code);

    // The page-setup command: the page values from the dialog, or defaults
    // in landscape when it is cancelled or fails, which keep the orientation.
    void PrinterSetUp();
    // The page values for the current orientation, without a dialog.
    void DefaultPrinter();
    void UpdateMenus();
    bool DoClose();
    void DoPrefs();
    // The first network interface with an address, for the About box; its
    // web-site lines show only while the machine is connected.
    void GetNetworkInterface();
    void DoHelp();

    // Announces an existing recent file; drops a missing one from the list,
    // saves the list and says so.
    void ReadThisFile(const fw::FolderItem &file);

    // The current date and time as text: "LONG" the long date, "SHORT" the
    // short date, each with the long time; letter case of the format ignored;
    // any other format gives the empty text.
    QString GetDateTimeStr(const QString &format) const;
    void SetBgkPicture(const QImage *picture, QWidget *window);

    // Binds a handler to the menu item of that name; it runs inside the guard.
    static void AddMenuHandler(const QString &itemName, std::function<bool()> handler);

private:
    void RegisterMenuHandlers();
    void ReadPreferencesFile(fw::FolderItem &file);
    void ApplyPreferences(const PrefsValues &values);
    PrefsValues CurrentPreferences() const;
    // The page setup, made when first needed.
    PrinterSetup &PageSetup();
    void TakeOrientedPageValues(PrinterSetup &setup);
    // Resolutions 72 and the printable size of a portrait or landscape page.
    void SetDefaultPageValues(bool landscape);
    void ComputePixelsPerMM();

    bool m_quitRequested = false;
};

// Shows or hides the Preferences dialog's calibration group as the Open
// event decided; nothing before the Open event has decided.
void ApplyPrefsDlgCalibration(PrefsDlg &dialog);
