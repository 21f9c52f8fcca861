#pragma once

#include "framework/core/Overridable.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace fw {

// Puts Qt's own texts (the standard buttons, Qt's dialogs, the key names of
// shortcuts) in the language, in place of the language set before, by
// loading Qt's translation of its base module. English loads nothing; a
// language whose translation is missing gives Qt's English texts, silently.
// Windows already open are told through QEvent::LanguageChange.
void SetQtTextsLanguage(QLocale::Language language);

// The folder of Qt's translations; empty stands for the one Qt was installed
// with.
extern Overridable<std::optional<QString>> QtTranslationsFolderSeam;

} // namespace fw
