#pragma once

#include <QWidget>

class QToolButton;

namespace fw {

// A pair of up and down arrows, one above the other, 11 x 23 pixels. Pressing
// an arrow raises Up or Down at once and again at the spin box's repeat rate
// for as long as it is held, as a desktop spin button does; a repeat that
// comes while the handler of the last step still runs (a message box is
// open) lets the arrow go instead. The arrows never take the keyboard focus.
class UpDownArrows : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    QToolButton *upArrow() const { return m_up; }
    QToolButton *downArrow() const { return m_down; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(QToolButton *arrow, void (UpDownArrows::*event)());

    QToolButton *m_up;
    QToolButton *m_down;
    bool m_stepping = false;
};

} // namespace fw
