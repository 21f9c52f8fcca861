/*
 * Stacks two auto-repeating tool buttons in one widget and turns each press, first or repeated,
 * into Up or Down through step, which will not start a step while the handler of the last one
 * still runs.
 */
#include "framework/widgets/UpDownArrows.h"

#include "framework/core/Guard.h"

#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace fw {

namespace {

QToolButton *makeArrow(Qt::ArrowType direction, QWidget *parent)
{
    auto *arrow = new QToolButton(parent);
    arrow->setArrowType(direction);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    // The delay and interval come from the style's spin box hints, so holding an arrow repeats as
    // a spin box does.
    arrow->setAutoRepeatDelay(
        arrow->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold));
    arrow->setAutoRepeatInterval(arrow->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate));
    return arrow;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent)
    , m_up(makeArrow(Qt::UpArrow, this))
    , m_down(makeArrow(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    m_up->setObjectName(QStringLiteral("Up"));
    m_down->setObjectName(QStringLiteral("Down"));
    // An auto-repeating button is pressed again at each repeat.
    connect(m_up, &QToolButton::pressed, this, Guarded([this] { step(m_up, &UpDownArrows::Up); }));
    connect(m_down, &QToolButton::pressed, this,
            Guarded([this] { step(m_down, &UpDownArrows::Down); }));
    resize(11, 23);
}

void UpDownArrows::step(QToolButton *arrow, void (UpDownArrows::*event)())
{
    if (m_stepping) {
        // The last step still waits, in a message box: the arrow is let go
        // rather than stepping again behind it.
        arrow->setDown(false);
        return;
    }
    m_stepping = true;
    // A handler may delete this widget. The QPointer shows whether it still exists before the flag
    // is reset; a deleted widget is left untouched.
    const QPointer<UpDownArrows> self(this);
    emit(this->*event)();
    if (self)
        m_stepping = false;
}

void UpDownArrows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The down arrow takes the odd pixel: at 23 high, 11 go above and 12 below.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}

} // namespace fw
