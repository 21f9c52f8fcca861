#include "app/texts/AutoLangModule.h"

int AppLanguage = 0;
bool LanguageIsAutomatic = false;

int AutoLanguage()
{
    return 0;
}
