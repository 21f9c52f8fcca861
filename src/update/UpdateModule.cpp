#include "update/UpdateModule.h"

#include "app/MainMenuBar.h"
#include "app/texts/AutoLangModule.h"
#include "dialogs/PrefsDlg.h"
#include "framework/Exceptions.h"

#include <QAction>
#include <QCheckBox>

bool CheckAtStart = false;

QString TxtSparkleInitFailed;

namespace {

struct UpdateTexts
{
    QStringView MenuCheckUpdate;
    QStringView CBUpdAtStart;
    QStringView TxtSparkleInitFailed;
};

constexpr UpdateTexts English = {
    .MenuCheckUpdate = u"Check for update",
    .CBUpdAtStart = u"Check for updates at start",
    .TxtSparkleInitFailed = u"Failed to initialize Sparkle",
};

constexpr UpdateTexts French = {
    .MenuCheckUpdate = u"Vérifier les mises à jour",
    .CBUpdAtStart = u"Vérifier les mises à jour au démarrage",
    .TxtSparkleInitFailed = u"Echec à l'initialisation de Sparkle",
};

constexpr UpdateTexts German = {
    .MenuCheckUpdate = u"Nach Updates suchen",
    .CBUpdAtStart = u"Nach Updates beim Start",
    .TxtSparkleInitFailed = u"Fehler bei der Initialisierung von Sparkle",
};

void SetLanguageTexts(const UpdateTexts &t)
{
    fw::Deref(::MenuCheckUpdate(), "MenuCheckUpdate").setText(t.MenuCheckUpdate.toString());
    PrefsDlg::instance().CBUpdAtStart()->setText(t.CBUpdAtStart.toString());
    ::TxtSparkleInitFailed = t.TxtSparkleInitFailed.toString();
}

} // namespace

void InitSparkle()
{
    // No update service on this platform yet: nothing is loaded and the
    // update check menu item stays as the menu bar built it.
}

void SetUpdateTexts()
{
    if (AppLanguage == 0)
        SetLanguageTexts(English);
    else if (AppLanguage == 1)
        SetLanguageTexts(French);
    else if (AppLanguage == 2)
        SetLanguageTexts(German);
}
