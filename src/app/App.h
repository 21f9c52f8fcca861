#pragma once

#include "framework/FolderItem.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QAction;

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

    void ReadPreferences();
    void PrinterSetUp();
    void DefaultPrinter();
    void UpdateMenus();
    bool DoClose();
    void DoPrefs();
    void GetNetworkInterface();
    void DoHelp();

    // Binds a handler to the menu item of that name; it runs inside the guard.
    static void AddMenuHandler(const QString &itemName, std::function<bool()> handler);

    // ((available width - 40) / (width of the first rabbit x rabbits)) x 0.9
    static double PictureFactor(int availableWidth, int rabbitWidth, int rabbits);

private:
    void RegisterMenuHandlers();

    bool m_quitRequested = false;
};
