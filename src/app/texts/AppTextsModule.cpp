/*
 * Holds the program's shared interface texts, control height and message-box result codes, and
 * fills them from one of three per-language tables. SetAppTexts is the single entry point. It
 * builds the site, mail and notice values from AboutSettings, picks a table through
 * TextsForLanguage, copies that table into the globals and relabels the menu items. It then pushes
 * the mail labels and button captions into the About and Preferences dialogs if they already
 * exist. g_appTextsSet and g_windowTexts remember what the last call did, so dialogs made later
 * can take the same texts through the Apply functions.
 */
#include "app/texts/AppTextsModule.h"

#include "Version.h"
#include "app/MainMenuBar.h"
#include "app/recent/RecentFilesModule.h"
#include "app/texts/AboutSettings.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "framework/core/EndOfLine.h"
#include "framework/core/Exceptions.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/QtTexts.h"
#include "framework/ui/WindowRegistry.h"
#include "game/GameTextsModule.h"
#include "update/UpdateModule.h"
#include "update/UpdateTexts.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <vector>

// Stays 0 until SetAppTexts sets it, so anything sized before the first call gets a zero height.
int StdControlHeight = 0;

// Copied from the fw message-box constants on every SetAppTexts; they hold 0 before the first
// call.
int MsgResultOk = 0;
int MsgResultCancel = 0;
int MsgResultAbort = 0;
int MsgResultRetry = 0;
int MsgResultIgnore = 0;
int MsgResultYes = 0;
int MsgResultNo = 0;

// Built by SetAppTexts from AboutSettings rather than from a language table, so they are set even
// when the language has no texts.
QString WebSiteURL;
QString MailtoLink;
QString TxtCopyright;

// Each is overwritten by SetLanguageTexts from the chosen table; TxtAboutText is the only one
// joined from several lines.
QString TxtAbout;
QString TxtPreferences;
QString TxtScreenCalibration;
QString TxtMm;
QString TxtInches;
QString TxtLangageChoice;
QString TxtVersion;
QString TxtLocalIP;
QString TxtForUpdates;
QString TxtAboutText;
QString TxtErrDestNotExist;
QString TxtErrFileNotFound;
QString TxtErrAccessDenied;
QString TxtErrOutOfMemory;
QString TxtErrFileInUse;
QString TxtErrInvalidName;
QString TxtWarning;
QString TxtReadError;
QString TxtErrUnknownIO;
QString TxtOk;
QString TxtCancel;
QString TxtErrReadWrite;
QString TxtFatalError;
QString TxtAutomatic;
QString TxtEnglish;
QString TxtFrench;
QString TxtGerman;

namespace {

// Every text of one language. Several texts end in a blank on purpose.
struct LanguageTexts
{
    // The language of Qt's own texts: standard buttons, Qt's dialogs, key names.
    QLocale::Language QtLanguage;

    // Menu items
    QStringView FichierMenu;
    QStringView MenuOpen;
    QStringView FilePrtOptions;
    QStringView FileQuit;
    QStringView EditMenu;
    QStringView EditUndo;
    QStringView EditCut;
    QStringView EditCopy;
    QStringView EditPaste;
    QStringView EditEffacer;
    QStringView EditSelectAll;
    QStringView AideMenu;
    QStringView MenuTools;
    QStringView MenuShowHideTools;
    QStringView AidePreferences;
    QStringView AideHelp;

    // Text globals
    QStringView TxtAbout;
    QStringView TxtPreferences;
    QStringView TxtScreenCalibration;
    QStringView TxtMm;
    QStringView TxtInches;
    QStringView TxtLangageChoice;
    QStringView TxtVersion;
    QStringView TxtLocalIP;
    QStringView TxtForUpdates;
    QStringView TxtErrDestNotExist;
    QStringView TxtErrFileNotFound;
    QStringView TxtErrAccessDenied;
    QStringView TxtErrOutOfMemory;
    QStringView TxtErrFileInUse;
    QStringView TxtErrInvalidName;
    QStringView TxtWarning;
    QStringView TxtReadError;
    QStringView TxtErrUnknownIO;
    QStringView TxtOk;
    QStringView TxtCancel;
    QStringView TxtErrReadWrite;
    QStringView TxtFatalError;
    QStringView TxtAutomatic;
    QStringView TxtEnglish;
    QStringView TxtFrench;
    QStringView TxtGerman;

    // The About box's line above the mail link, and its text, line by line.
    QStringView STemailTo;
    // Joined by fw::JoinLines into TxtAboutText. The count differs by language: German has five
    // lines, one of them empty, where the others have four.
    std::vector<QStringView> AboutLines;
};

// A namespace-scope constant that lives for the whole program, which is what lets g_windowTexts
// point at it. Each field is a view of a literal, turned into a QString only when applied.
const LanguageTexts English = {
    .QtLanguage = QLocale::English,

    .FichierMenu = u"File",
    .MenuOpen = u"Open",
    .FilePrtOptions = u"Printer options...",
    .FileQuit = u"Quit",
    .EditMenu = u"Edit",
    .EditUndo = u"Undo",
    .EditCut = u"Cut",
    .EditCopy = u"Copy",
    .EditPaste = u"Paste",
    .EditEffacer = u"Clear",
    .EditSelectAll = u"Select All",
    .AideMenu = u"Help",
    .MenuTools = u"Tools",
    .MenuShowHideTools = u"Show tools",
    .AidePreferences = u"Preferences...",
    .AideHelp = u"Tumbledrake help...",

    .TxtAbout = u"About ",
    .TxtPreferences = u"Preferences",
    .TxtScreenCalibration = u"Screen calibration",
    .TxtMm = u"mm",
    .TxtInches = u"inches",
    .TxtLangageChoice = u"Langage choice",
    .TxtVersion = u"Version ",
    .TxtLocalIP = u"Local IP adress",
    .TxtForUpdates = u"For updates, visit the site:",
    .TxtErrDestNotExist = u"Destination does not exist.",
    .TxtErrFileNotFound = u"File not found.",
    .TxtErrAccessDenied = u"Access denied.",
    .TxtErrOutOfMemory = u"Out of memory.",
    .TxtErrFileInUse = u"File in use.",
    .TxtErrInvalidName = u"Invalid name or file already exist.",
    .TxtWarning = u"Warning",
    .TxtReadError = u"Read error.",
    .TxtErrUnknownIO = u"Unknown error I/O ",
    .TxtOk = u"Ok",
    .TxtCancel = u"Cancel",
    .TxtErrReadWrite = u"Error Read/Write. file: ",
    .TxtFatalError = u"You are the victim of a near fatal mistake...",
    .TxtAutomatic = u"Automatic",
    .TxtEnglish = u"English",
    .TxtFrench = u"French",
    .TxtGerman = u"German",

    .STemailTo = u"Suggestions and comments, write to:",
    .AboutLines = {
        u"     Tumbledrake is a game for small children to learn the handling of the mouse.",
        u"     Type F1 for access to the help file.",
        u"     Modification date: September 17, 2013",
        u"           Creation date: September 2, 2013",
    },
};

// The ampersand in the File menu's text marks F as that menu's keyboard mnemonic in Qt; no other
// table has one.
const LanguageTexts French = {
    .QtLanguage = QLocale::French,

    .FichierMenu = u"&Fichier",
    .MenuOpen = u"Ouvrir",
    .FilePrtOptions = u"Mise en page...",
    .FileQuit = u"Quitter",
    .EditMenu = u"Édition",
    .EditUndo = u"Annuler",
    .EditCut = u"Couper",
    .EditCopy = u"Copier",
    .EditPaste = u"Coller",
    .EditEffacer = u"Effacer",
    .EditSelectAll = u"Tout Sélectionner",
    .AideMenu = u"Aide",
    .MenuTools = u"Outils",
    .MenuShowHideTools = u"Montrer les outils",
    .AidePreferences = u"Préférences...",
    .AideHelp = u"Aide de Tumbledrake...",

    .TxtAbout = u"À propos de ",
    .TxtPreferences = u"Préférences",
    .TxtScreenCalibration = u"Étalonnage de l'écran",
    .TxtMm = u"mm",
    .TxtInches = u"pouces",
    .TxtLangageChoice = u"Choix du langage",
    .TxtVersion = u"Version ",
    .TxtLocalIP = u"Adresse IP locale",
    .TxtForUpdates = u"Pour les mises à jour visiter le site:",
    .TxtErrDestNotExist = u"La destination n'existe pas.",
    .TxtErrFileNotFound = u"Fichier introuvable.",
    .TxtErrAccessDenied = u"Accès non autorisé.",
    .TxtErrOutOfMemory = u"Mémoire insuffisante.",
    .TxtErrFileInUse = u"Fichier en cours d'utilisation.",
    .TxtErrInvalidName = u"Nom incorrect ou le fichier existe déjà.",
    .TxtWarning = u"Attention",
    .TxtReadError = u"Erreur de lecture.",
    .TxtErrUnknownIO = u"Erreur inconnue E/S ",
    .TxtOk = u"Ok",
    .TxtCancel = u"Annuler",
    .TxtErrReadWrite = u"Erreur Lecture/Ecriture. Fichier: ",
    .TxtFatalError = u"Vous êtes victime d'une erreur presque fatale...",
    .TxtAutomatic = u"Automatique",
    .TxtEnglish = u"Anglais",
    .TxtFrench = u"Français",
    .TxtGerman = u"Allemand",

    .STemailTo = u"Suggestions et remarques, écrivez à:",
    .AboutLines = {
        u"     Tumbledrake est un jeu pour petits enfants pour l'apprentissage de la "
        u"manipulation de la souris.",
        u"     Tapez F1 fpour accéder au fichier d'aide.",
        u"     Date de modification: 17 septembre 2013",
        u"            Date de création: 2 septembre 2013",
    },
};

// Same fields as the other tables; SetLanguageTexts copies from whichever of the three
// TextsForLanguage returns.
const LanguageTexts German = {
    .QtLanguage = QLocale::German,

    .FichierMenu = u"Ablage",
    .MenuOpen = u"Öffnen",
    .FilePrtOptions = u"Papierformat ...",
    .FileQuit = u"Beenden",
    .EditMenu = u"Bearbeiten",
    .EditUndo = u"Widerrufen",
    .EditCut = u"Ausschneiden",
    .EditCopy = u"Kopieren",
    .EditPaste = u"Einsetzen",
    .EditEffacer = u"Löschen",
    .EditSelectAll = u"Alles auswählen",
    .AideMenu = u"Hilfe",
    .MenuTools = u"Werkzeuge",
    .MenuShowHideTools = u"Werkzeugepalette einblenden",
    .AidePreferences = u"Einstellungen ...",
    .AideHelp = u"Hilfe Tumbledrake...",

    .TxtAbout = u"Über ",
    .TxtPreferences = u"Einstellungen",
    .TxtScreenCalibration = u"Kalibrierung des Bildschirms",
    .TxtMm = u"mm",
    .TxtInches = u"inch",
    .TxtLangageChoice = u"Auswahl der Sprache",
    .TxtVersion = u"Version",
    .TxtLocalIP = u"lokale IP-Adresse",
    .TxtForUpdates = u"Für die Aktualisierung besuchen der Website:",
    .TxtErrDestNotExist = u"Das Ziel ist nicht vorhanden.",
    .TxtErrFileNotFound = u"Datei nicht gefunden.",
    .TxtErrAccessDenied = u"Zugriff verweigert.",
    .TxtErrOutOfMemory = u"Nicht genügend Speicher.",
    .TxtErrFileInUse = u"Datei wird verwendet.",
    .TxtErrInvalidName = u"Ungültiger Name oder die Datei bereits vorhanden.",
    .TxtWarning = u"Warnung",
    .TxtReadError = u"Fehler beim Lesen.",
    .TxtErrUnknownIO = u"Unbekannter Fehler I / O",
    .TxtOk = u"Ok",
    .TxtCancel = u"Abbrechen",
    .TxtErrReadWrite = u"Fehler Lesen/Schreiben. Datei: ",
    .TxtFatalError = u"Sie sind das Opfer einer beinahe tödlichen Fehler...",
    .TxtAutomatic = u"Automatik",
    .TxtEnglish = u"Englisch",
    .TxtFrench = u"Französisch",
    .TxtGerman = u"Deutsch",

    .STemailTo = u"Anregungen und Anmerkungen schreiben Sie bitte an:",
    .AboutLines = {
        u"   Tumbledrake ist ein Spiel für kleine Kinder, um den Umgang mit der Maus lernen.",
        u"   Geben Sie F1 für Zugriff in der Hilfe.",
        u"",
        u"   Datum der Änderung: 17. September 2013",
        u"         Erstellungsdatum: 2. September 2013",
    },
};

// Relabels one menu action after passing it through fw::Deref with the label "menu item". The view
// is turned into a QString because QAction::setText takes one.
void SetText(QAction *item, QStringView text)
{
    fw::Deref(item, "menu item").setText(text.toString());
}

// The texts of the language that SetAppTexts last applied: none before the
// first call whose language has texts.
const LanguageTexts *g_windowTexts = nullptr;
// True from the first SetAppTexts on, whatever its language.
bool g_appTextsSet = false;

// Applies one table in three steps: Qt's language, then the QString globals, then the menu labels.
// The globals must come before the menus because the About item's label is built from TxtAbout.
void SetLanguageTexts(const LanguageTexts &t)
{
    // First, so that the menus measure their new texts with the new key names.
    fw::SetQtTextsLanguage(t.QtLanguage);
    // Recorded so that a dialog made after this call can fetch the same language's mail line; the
    // table is a namespace-scope constant, so the pointer outlives every use.
    g_windowTexts = &t;
    ::TxtAbout = t.TxtAbout.toString();
    ::TxtPreferences = t.TxtPreferences.toString();
    ::TxtScreenCalibration = t.TxtScreenCalibration.toString();
    ::TxtMm = t.TxtMm.toString();
    ::TxtInches = t.TxtInches.toString();
    ::TxtLangageChoice = t.TxtLangageChoice.toString();
    ::TxtVersion = t.TxtVersion.toString();
    ::TxtLocalIP = t.TxtLocalIP.toString();
    ::TxtForUpdates = t.TxtForUpdates.toString();
    ::TxtAboutText = fw::JoinLines(t.AboutLines);
    ::TxtErrDestNotExist = t.TxtErrDestNotExist.toString();
    ::TxtErrFileNotFound = t.TxtErrFileNotFound.toString();
    ::TxtErrAccessDenied = t.TxtErrAccessDenied.toString();
    ::TxtErrOutOfMemory = t.TxtErrOutOfMemory.toString();
    ::TxtErrFileInUse = t.TxtErrFileInUse.toString();
    ::TxtErrInvalidName = t.TxtErrInvalidName.toString();
    ::TxtWarning = t.TxtWarning.toString();
    ::TxtReadError = t.TxtReadError.toString();
    ::TxtErrUnknownIO = t.TxtErrUnknownIO.toString();
    ::TxtOk = t.TxtOk.toString();
    ::TxtCancel = t.TxtCancel.toString();
    ::TxtErrReadWrite = t.TxtErrReadWrite.toString();
    ::TxtFatalError = t.TxtFatalError.toString();
    ::TxtAutomatic = t.TxtAutomatic.toString();
    ::TxtEnglish = t.TxtEnglish.toString();
    ::TxtFrench = t.TxtFrench.toString();
    ::TxtGerman = t.TxtGerman.toString();

    // Each accessor gives the menu action that receives the matching table text.
    SetText(::FichierMenu(), t.FichierMenu);
    SetText(::MenuOpen(), t.MenuOpen);
    SetText(::FilePrtOptions(), t.FilePrtOptions);
    // On this platform nothing relabels the quit item, so it follows the language here.
    SetText(FindMenuItem(QStringLiteral("FileQuit")), t.FileQuit);
    SetText(::EditMenu(), t.EditMenu);
    SetText(::EditUndo(), t.EditUndo);
    SetText(::EditCut(), t.EditCut);
    SetText(::EditCopy(), t.EditCopy);
    SetText(::EditPaste(), t.EditPaste);
    SetText(::EditEffacer(), t.EditEffacer);
    SetText(::EditSelectAll(), t.EditSelectAll);
    SetText(::AideMenu(), t.AideMenu);
    SetText(::MenuTools(), t.MenuTools);
    // Built from TxtAbout, which is already in the new language.
    SetText(::AideApropos(),
            ::TxtAbout + QLatin1String(Version::ProductName) + QLatin1String("..."));
    SetText(::AidePreferences(), t.AidePreferences);
    SetText(::AideHelp(), t.AideHelp);
    SetText(::MenuShowHideTools(), t.MenuShowHideTools);
}

} // namespace

// Returns at once before the first SetAppTexts, leaving the dialog's labels as they were made.
// After that the author's name always applies. The line above it applies only once some call found
// texts, since g_windowTexts stays null until then.
void ApplyAboutDlgMailTexts(AboutDlg &about)
{
    if (!g_appTextsSet)
        return;
    about.STmailName()->setText(QStringView(AboutSettings::AuthorName).toString());
    if (g_windowTexts)
        about.STemailTo()->setText(g_windowTexts->STemailTo.toString());
}

// Guarded by g_appTextsSet like the About version. The captions come from the globals, so they are
// empty if no call has yet had a language with texts.
void ApplyPrefsDlgButtonTexts(PrefsDlg &prefs)
{
    if (!g_appTextsSet)
        return;
    prefs.PBOk()->setText(TxtOk);
    prefs.PBCancel()->setText(TxtCancel);
}

// Order matters. The flag comes first so that the Apply calls below act, and the table is applied
// before them so that they read the new texts.
void SetAppTexts()
{
    g_appTextsSet = true;
    // These four depend only on AboutSettings, so every call rebuilds them whatever the language.
    // WebSiteAddress is joined directly to paths that begin with a slash, which is why it must
    // have no trailing slash.
    MailtoLink = QStringLiteral("mailto:") + QStringView(AboutSettings::EmailAddress).toString();
    WebSiteURL
        = QStringView(AboutSettings::WebSiteAddress).toString() + QStringLiteral("/index.html");
    TxtCopyright = QStringView(AboutSettings::NoticeLine).toString();
    UpdateBaseURL
        = QStringView(AboutSettings::WebSiteAddress).toString() + QStringLiteral("/Tumbledrake/");

    // When TextsForLanguage gives null, the previous texts, menu labels and g_windowTexts stay as
    // they were, while every step after this still runs.
    if (const auto *texts = TextsForLanguage(English, French, German))
        SetLanguageTexts(*texts);
    // Only an About box that already exists is updated here; one made later can take the texts
    // through ApplyAboutDlgMailTexts.
    if (AboutDlg *about = fw::ExistingInstance<AboutDlg>())
        ApplyAboutDlgMailTexts(*about);

    // Copied on every call, whatever the language.
    MsgResultOk = fw::MsgOk;
    MsgResultCancel = fw::MsgCancel;
    MsgResultAbort = fw::MsgAbort;
    MsgResultRetry = fw::MsgRetry;
    MsgResultIgnore = fw::MsgIgnore;
    MsgResultYes = fw::MsgYes;
    MsgResultNo = fw::MsgNo;

    // Comes after SetLanguageTexts so that TxtOk and TxtCancel already hold the new language.
    if (PrefsDlg *prefs = fw::ExistingInstance<PrefsDlg>())
        ApplyPrefsDlgButtonTexts(*prefs);

    // Fixed at 20 whatever the language.
    StdControlHeight = 20;

    // Run last, once every global above holds its new value.
    SetUpdateTexts();
    SetRecentTexts();
    SetGameTexts();
}
