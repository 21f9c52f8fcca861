/*
 * Turns a locale name into the program's language code through kAutoLangage, using the system's UI
 * languages when no name is given, and fills the Preferences language pop-up. Matching compares
 * only the lower-cased primary subtag, and the first candidate the table knows decides.
 */
#include "app/texts/AutoLangModule.h"

#include "app/texts/AppTextsModule.h"
#include "dialogs/PrefsDlg.h"
#include "framework/core/Conversions.h"

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>

bool LanguageIsAutomatic = false;
fw::Overridable<std::optional<QStringList>> SystemLanguagesSeam;

namespace {

// "de-Latn-AT", "de_AT.UTF-8" and "DE" all give "de".
QString primaryLanguage(const QString &language)
{
    // indexOf gives -1 when there is no separator, and left(-1) returns the whole string, so "DE"
    // still becomes "de".
    const qsizetype end = language.indexOf(QRegularExpression(QStringLiteral("[-_.@]")));
    return language.left(end).toLower();
}

const AutoLangageValue *findValue(const QString &language)
{
    const QString primary = primaryLanguage(language);
    for (const AutoLangageValue &entry : kAutoLangage) {
        if (entry.language == primary)
            return &entry;
    }
    return nullptr;
}

} // namespace

QStringList SystemLanguages()
{
    if (const std::optional<QStringList> &languages = SystemLanguagesSeam.get())
        return *languages;
    return QLocale::system().uiLanguages();
}

QString LookupAutoLangage(const QString &language)
{
    // The system list is fetched only for an empty name; otherwise the other overload ignores it.
    return LookupAutoLangage(language, language.isEmpty() ? SystemLanguages() : QStringList());
}

QString LookupAutoLangage(const QString &language, const QStringList &systemLanguages)
{
    const QStringList candidates = language.isEmpty() ? systemLanguages : QStringList {language};
    for (const QString &candidate : candidates) {
        if (const AutoLangageValue *entry = findValue(candidate))
            return entry->value.toString();
    }
    return QString();
}

int AutoLanguage()
{
    const int language = fw::ValInt(LookupAutoLangage(QString()));
    LanguageIsAutomatic = true;
    return language;
}

void FillLanguagePopup()
{
    QComboBox *popup = PrefsDlg::instance().PPLangage();
    // Blocks the pop-up's signals while it is cleared and refilled, so these index changes never
    // reach a handler as a choice.
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems({TxtAutomatic, TxtEnglish, TxtFrench, TxtGerman});
    // Row AppLanguage + 1 when the pop-up has it. The range is checked before
    // adding: the preferences file may hold any int.
    const bool hasRow = AppLanguage >= -1 && AppLanguage < popup->count() - 1;
    // Example: AppLanguage 1 selects row 2, French; AppLanguage 3 fails 3 < 3 and leaves no row
    // selected.
    popup->setCurrentIndex(LanguageIsAutomatic ? 0 : (hasRow ? AppLanguage + 1 : -1));
}
