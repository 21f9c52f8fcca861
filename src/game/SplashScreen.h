/*
 * Declares the welcome window: getters for its two labels, icon well and timer, the timer handler,
 * and CacheSplashScreen, which the timeout and mouse presses share.
 */
#pragma once

#include "framework/graphics/LazyPicture.h"

#include <QWidget>

class QLabel;
namespace fw {
class ImageWell;
}
class QTimer;

// A welcome window that start-up creates and keeps hidden.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static SplashScreen &instance();
    SplashScreen();

    QLabel *STSplash() const { return m_STSplash; }
    QLabel *STInfos() const { return m_STInfos; }
    fw::ImageWell *ImageWell1() const { return m_ImageWell1; }
    QTimer *TimerSplash() const { return m_TimerSplash; }

    void TimerSplash_Action();
    void CacheSplashScreen();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Layout();
    void CreateControls();

    // The backdrop, loaded on first need; paintEvent draws it at the top-left corner, under the
    // controls.
    fw::LazyPicture m_backdrop;
    QLabel *m_STSplash = nullptr;
    QLabel *m_STInfos = nullptr;
    fw::ImageWell *m_ImageWell1 = nullptr;
    QTimer *m_TimerSplash = nullptr;
};
