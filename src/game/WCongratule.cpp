/*
 * Shows the end-of-game window: a message label, a picture fitted to its box and an OK button.
 * Show refits the picture for the window's device pixel ratio and brings the window to the front.
 * OK hides the window, waits for the applause to finish, then clears the main board and marks no
 * game running. The picture is fitted again when the window moves to a screen of other pixels, and
 * each activation gives the OK button StdControlHeight when that is positive.
 */
#include "game/WCongratule.h"

#include "app/texts/AppTextsModule.h"
#include "framework/core/Guard.h"
#include "framework/ui/DefaultButton.h"
#include "framework/ui/Screens.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowKeeper.h"
#include "framework/ui/WindowRegistry.h"
#include "game/MW.h"
#include "game/Resources.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Waits until the applause has played through. The wait handles no input:
// mouse and keyboard events stay queued until it ends, while timers and
// repaints go on.
void WaitForApplause()
{
    // Without applause playing, no loop runs.
    if (!applause().IsPlaying())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        bool playing = false;
        // The loop quits when the applause ends or when the Guard reports that asking IsPlaying
        // failed, checked every ApplausePollMs.
        if (!fw::Guard([&] { playing = applause().IsPlaying(); }) || !playing)
            loop.quit();
    });
    poll.start(WCongratule::ApplausePollMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

WCongratule &WCongratule::instance()
{
    return fw::Instance<WCongratule>();
}

WCongratule::WCongratule()
{
    setObjectName(QStringLiteral("WCongratule"));
    Layout();
    CreateControls();
}

void WCongratule::Layout()
{
    setWindowTitle(QStringLiteral("Bravo !"));
    resize(494, 312);
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::PlainBox});
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0x00, 0xFF, 0xFF));
    setPalette(background);
    setAutoFillBackground(true);
    fw::Screens::CentreOnMainScreen(this);
}

void WCongratule::CreateControls()
{
    m_LabelCongratule = new QLabel(QStringLiteral("Alle Kaninchen gekocht werden !"), this);
    m_LabelCongratule->setObjectName(QStringLiteral("LabelCongratule"));
    m_LabelCongratule->setGeometry(20, 14, 454, 38);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    m_LabelCongratule->setFont(font);
    QPalette text = m_LabelCongratule->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    m_LabelCongratule->setPalette(text);
    m_LabelCongratule->setAlignment(Qt::AlignCenter);

    m_Canvas1 = new QLabel(this);
    m_Canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_Canvas1->setGeometry(114, 64, 267, 164);
    m_Canvas1->setAlignment(Qt::AlignCenter);
    m_picture = fw::LazyPicture(SuperWomenMan, SuperWomenMan_2x);
    FitPicture();

    m_PBOk = new QPushButton(QStringLiteral("OK"), this);
    m_PBOk->setObjectName(QStringLiteral("PBOk"));
    m_PBOk->setGeometry(157, 257, 180, 20);
    connect(m_PBOk, &QPushButton::clicked, this, fw::Guarded([this] { PBOk_Action(); }));
    fw::SetDefaultButton(this, m_PBOk);
}

void WCongratule::FitPicture()
{
    const qreal ratio = devicePixelRatioF();
    // m_pictureRatio remembers the last fitted ratio, so another Show on the same screen does no
    // rescaling.
    if (ratio == m_pictureRatio)
        return;
    const QImage &picture = m_picture.get(ratio);
    // A null picture leaves the label empty and records no ratio, so the next call tries again.
    if (picture.isNull())
        return;
    QImage fitted
        = picture.scaled(m_Canvas1->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Tagged with the ratio, so it draws at the label's logical size.
    fitted.setDevicePixelRatio(ratio);
    m_Canvas1->setPixmap(QPixmap::fromImage(fitted));
    m_pictureRatio = ratio;
}

void WCongratule::Show()
{
    FitPicture();
    fw::ShowInFront(*this);
}

void WCongratule::PBOk_Action()
{
    // The window is hidden before the wait, so the applause ends with it gone.
    hide();
    WaitForApplause();
    MW &mw = MW::instance();
    // The board is cleared only after the applause has ended.
    mw.Init();
    // A game started while this window was open ends here as well: its board
    // is gone, and it must not end a second time with applause.
    mw.Created = false;
}

void WCongratule::Event_Activate()
{
    // A height of zero or less leaves the button as it is.
    if (StdControlHeight > 0)
        m_PBOk->resize(m_PBOk->width(), StdControlHeight);
}

bool WCongratule::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        fw::Guard([this] { Event_Activate(); });
    // Moved to a screen of other pixels.
    if (event->type() == QEvent::ScreenChangeInternal)
        fw::Guard([this] { FitPicture(); });
    // Every event, handled here or not, goes on to QWidget.
    return QWidget::event(event);
}
