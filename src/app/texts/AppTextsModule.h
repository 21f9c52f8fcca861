#pragma once

#include <QString>

// Height of push buttons, labels and pop-ups: 0 until the first SetAppTexts.
extern int StdControlHeight;

extern QString TxtFatalError;

// Sets the application's texts for AppLanguage, then the texts of the other
// modules. Any language other than 0, 1 and 2 leaves the texts as they were.
void SetAppTexts();
