#pragma once

#include <QWidget>

// A welcome window that start-up keeps hidden.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static SplashScreen &instance();
    SplashScreen();
};
