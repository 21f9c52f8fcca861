/*
 * Tests SetQtTextsLanguage by reading texts that Qt itself produces: the Yes and No buttons of a
 * question box and the native text of Ctrl+O, which Qt also translates. Each language must replace
 * the one before. A language whose translation the folder seam cannot find must fall back to
 * English.
 */
#include "framework/ui/QtTexts.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What Qt writes on a question's buttons and in a menu's shortcut.
struct QtTexts
{
    QString yes, no, shortcut;
};

QtTexts CurrentQtTexts()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    // German writes the Ctrl key as Strg in native text, so the shortcut checks the translation as
    // well as the buttons.
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText)};
}

void ExpectQtTexts(const QtTexts &expected, const char *when)
{
    const QtTexts texts = CurrentQtTexts();
    EXPECT_EQ(texts.yes.toStdString(), expected.yes.toStdString()) << when;
    EXPECT_EQ(texts.no.toStdString(), expected.no.toStdString()) << when;
    EXPECT_EQ(texts.shortcut.toStdString(), expected.shortcut.toStdString()) << when;
}

const QtTexts English {"&Yes", "&No", "Ctrl+O"};
const QtTexts French {"&Oui", "&Non", "Ctrl+O"};
const QtTexts German {"&Ja", "&Nein", "Strg+O"};

} // namespace

// Each language replaces the one before, back to English.
TEST(QtTexts, EachLanguageReplacesTheOneBefore)
{
    // Expects the process to start with English texts, before any language is set.
    ExpectQtTexts(English, "at first");
    // German twice in a row, and each pair of languages in both orders, catch a translation that
    // is kept or stacked instead of replaced.
    const struct
    {
        QLocale::Language language;
        const QtTexts &texts;
        const char *name;
    } steps[] = {
        {QLocale::German, German, "German"},
        {QLocale::German, German, "German again"},
        {QLocale::French, French, "French after German"},
        {QLocale::German, German, "German after French"},
        {QLocale::English, English, "English after German"},
        {QLocale::French, French, "French after English"},
        {QLocale::English, English, "English after French"},
    };
    for (const auto &s : steps) {
        fw::SetQtTextsLanguage(s.language);
        ExpectQtTexts(s.texts, s.name);
    }
}

// Without Qt's translations the texts are English, and a later language
// finds its translation once the folder has it.
TEST(QtTexts, AMissingTranslationGivesEnglish)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    {
        // An empty folder holds no translation, so German cannot be found.
        const fw::ScopedOverride<std::optional<QString>> folder(fw::QtTranslationsFolderSeam,
                                                                empty.path());
        fw::SetQtTextsLanguage(QLocale::German);
        ExpectQtTexts(English, "German without its translation");
    }
    // With the override gone, the real folder is used again.
    fw::SetQtTextsLanguage(QLocale::German);
    ExpectQtTexts(German, "German with its translation");
    {
        const fw::ScopedOverride<std::optional<QString>> folder(fw::QtTranslationsFolderSeam,
                                                                empty.path());
        fw::SetQtTextsLanguage(QLocale::French);
        // Getting English rather than German here shows the earlier translation is removed even
        // when the new one is missing.
        ExpectQtTexts(English, "French without its translation, after German");
    }
    // Leaves English in force for later tests.
    fw::SetQtTextsLanguage(QLocale::English);
}
