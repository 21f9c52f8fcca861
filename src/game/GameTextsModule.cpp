#include "game/GameTextsModule.h"

#include "app/texts/AppTextsModule.h"
#include "game/MW.h"

#include <QPushButton>

void SetGameTexts()
{
    QPushButton *go = MW::instance().PBGo();
    go->setFixedHeight(StdControlHeight);
}
