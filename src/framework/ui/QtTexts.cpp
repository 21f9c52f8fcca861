#include "framework/ui/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace fw {

Overridable<std::optional<QString>> QtTranslationsFolderSeam;

namespace {

// The translation installed, owned by the application, and its language.
QPointer<QTranslator> g_translator;
QLocale::Language g_language = QLocale::English;

QString translationsFolder()
{
    if (const std::optional<QString> &folder = QtTranslationsFolderSeam.get())
        return *folder;
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QLocale::Language currentLanguage()
{
    return g_translator ? g_language : QLocale::English;
}

// Qt's translation for the language, owned by the application; nullptr for
// English or when it is missing.
QTranslator *loadTranslation(QLocale::Language language, QCoreApplication &application)
{
    if (language == QLocale::English)
        return nullptr;
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         translationsFolder()))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

void SetQtTextsLanguage(QLocale::Language language)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || language == currentLanguage())
        return;
    QTranslator *translation = loadTranslation(language, *application);
    if (translation)
        QCoreApplication::installTranslator(translation);
    // Deleting the translation before takes it out of the application.
    delete g_translator.data();
    g_translator = translation;
    g_language = language;
}

} // namespace fw
