#include "app/texts/AppTextsModule.h"

#include "app/texts/AutoLangModule.h"
#include "game/GameTextsModule.h"

int StdControlHeight = 0;

QString TxtFatalError;

void SetAppTexts()
{
    switch (AppLanguage) {
    case 0:
        TxtFatalError = QStringLiteral("You are the victim of a near fatal mistake...");
        break;
    case 1:
        TxtFatalError = QStringLiteral("Vous êtes victime d'une erreur presque fatale...");
        break;
    case 2:
        TxtFatalError = QStringLiteral("Sie sind das Opfer einer beinahe tödlichen Fehler...");
        break;
    default:
        break;
    }
    StdControlHeight = 20;
    SetGameTexts();
}
