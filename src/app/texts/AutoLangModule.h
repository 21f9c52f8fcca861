#pragma once

// The interface language: 0 English, 1 French, 2 German.
extern int AppLanguage;
// True while the language follows the system's language.
extern bool LanguageIsAutomatic;

// The interface language that the system's language calls for.
int AutoLanguage();
