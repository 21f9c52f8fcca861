#pragma once

#include <QWidget>

class QLabel;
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
    QLabel *ImageWell1() const { return m_ImageWell1; }
    QTimer *TimerSplash() const { return m_TimerSplash; }

    void TimerSplash_Action();
    void CacheSplashScreen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Layout();
    void CreateControls();

    QImage m_backdrop;
    QLabel *m_STSplash = nullptr;
    QLabel *m_STInfos = nullptr;
    QLabel *m_ImageWell1 = nullptr;
    QTimer *m_TimerSplash = nullptr;
};
