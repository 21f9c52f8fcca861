#pragma once

#include "framework/core/InterfaceLanguage.h"
#include "framework/core/Overridable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// True while the language follows the system's language.
extern bool LanguageIsAutomatic;

// One value of the constant kAutoLangage: the language code, in decimal
// digits, that the program uses when the system runs in that language.
struct AutoLangageValue
{
    QStringView language; // primary language subtag, lower case
    QStringView value;
};

// The constant kAutoLangage. A system language missing from it gives the
// empty value, which means English.
inline constexpr AutoLangageValue kAutoLangage[] = {
    {u"en", u"0"},
    {u"fr", u"1"},
    {u"de", u"2"},
};

// The languages the system runs in, most wanted first: QLocale's UI languages
// of the system locale, which come from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
QStringList SystemLanguages();
// The languages that tests give the system; nullopt stands for its own.
extern fw::Overridable<std::optional<QStringList>> SystemLanguagesSeam;

// The value of kAutoLangage for a language ("fr", "de-AT", "en_US"). The empty
// text stands for the system's language: the first of SystemLanguages that the
// constant knows decides. No match gives the empty text.
QString LookupAutoLangage(const QString &language);
// The same lookup against the given list of system languages.
QString LookupAutoLangage(const QString &language, const QStringList &systemLanguages);

// The automatic choice: the number that the constant's value for the system
// language begins with (0 when it has none). Sets LanguageIsAutomatic; does
// not change AppLanguage.
int AutoLanguage();

// Refills the Preferences dialog's language pop-up with the automatic entry,
// English, French and German in the current language, and selects row 0 when
// the language is automatic, else row AppLanguage + 1 (no row for a language
// outside 0 to 2). Filling never counts as the user's choice.
void FillLanguagePopup();
