/*
 * Builds the welcome window: a backdrop picture painted behind a title label, an info label and an
 * icon well, with a three-second timer. The backdrop is a lazy picture fetched on show and again
 * on each paint, and a null one paints nothing. The timer's single timeout and every mouse press
 * both lead to CacheSplashScreen.
 */
#include "game/SplashScreen.h"

#include "framework/core/Guard.h"
#include "framework/ui/Screens.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ImageWell.h"
#include "game/Resources.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

SplashScreen &SplashScreen::instance()
{
    return fw::Instance<SplashScreen>();
}

SplashScreen::SplashScreen()
{
    setObjectName(QStringLiteral("SplashScreen"));
    Layout();
    CreateControls();
}

void SplashScreen::Layout()
{
    // Decoded when the window is first shown, which it never is.
    m_backdrop = fw::LazyPicture(ADog);
    // The size is set before centring, so centring uses the final size.
    resize(500, 162);
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::PlainBox});
    fw::Screens::CentreOnMainScreen(this);
}

void SplashScreen::CreateControls()
{
    m_STSplash = new QLabel(
        QStringLiteral("Welcome to Tumbledrake!\nCatch the rabbits with the mouse."), this);
    m_STSplash->setObjectName(QStringLiteral("STSplash"));
    m_STSplash->setGeometry(160, 14, 320, 126);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(18);
    title.setBold(true);
    title.setItalic(true);
    m_STSplash->setFont(title);
    m_STSplash->setAlignment(Qt::AlignCenter);
    m_STSplash->setWordWrap(true);

    m_STInfos = new QLabel(this);
    m_STInfos->setObjectName(QStringLiteral("STInfos"));
    m_STInfos->setGeometry(160, 120, 320, 20);
    m_STInfos->setAlignment(Qt::AlignCenter);

    m_ImageWell1 = new fw::ImageWell(this);
    m_ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    m_ImageWell1->setGeometry(20, 14, 140, 140);
    // The well gets both accessors, the plain picture and the @2x one.
    m_ImageWell1->setImageSource(Icon128, Icon128_2x);

    // Both labels get black text over the backdrop.
    for (QLabel *label : {m_STSplash, m_STInfos}) {
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(text);
    }

    m_TimerSplash = new QTimer(this);
    m_TimerSplash->setObjectName(QStringLiteral("TimerSplash"));
    // Single shot: the timeout fires once, 3000 ms after construction, whether the window is shown
    // or not.
    m_TimerSplash->setSingleShot(true);
    m_TimerSplash->setInterval(3000);
    connect(m_TimerSplash, &QTimer::timeout, this, fw::Guarded([this] { TimerSplash_Action(); }));
    m_TimerSplash->start();
}

void SplashScreen::TimerSplash_Action()
{
    CacheSplashScreen();
}

void SplashScreen::CacheSplashScreen() { }

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Fetches the backdrop at show, so the first paint finds it ready.
    m_backdrop.get();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    const QImage &backdrop = m_backdrop.get();
    // Without a backdrop nothing is painted here; the child controls still draw themselves.
    if (backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), backdrop);
}

void SplashScreen::mousePressEvent(QMouseEvent *)
{
    fw::Guard([this] { CacheSplashScreen(); });
}
