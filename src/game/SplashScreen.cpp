#include "game/SplashScreen.h"

#include "framework/WindowRegistry.h"

SplashScreen &SplashScreen::instance()
{
    return fw::Instance<SplashScreen>();
}

SplashScreen::SplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    resize(500, 162);
}
