#pragma once

#include "framework/graphics/LazyPicture.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The congratulation shown, without being modal, when every rabbit is in the
// pot: a text above a picture and an OK button that clears the board.
class WCongratule : public QWidget
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static WCongratule &instance();
    WCongratule();

    QLabel *LabelCongratule() const { return m_LabelCongratule; }
    QLabel *Canvas1() const { return m_Canvas1; }
    QPushButton *PBOk() const { return m_PBOk; }

    // Shows the window without making it modal, in front and active, so that
    // Return presses OK, wherever it was; the caller goes on at once.
    void Show();

    // Hides the window, waits until the applause has played through, then
    // clears the board and ends whatever game runs on it.
    void PBOk_Action();
    void Event_Activate();

    // How often the wait for the applause looks whether it still plays.
    static constexpr int ApplausePollMs = 20;

protected:
    bool event(QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    // Puts the picture into the canvas as the window's device pixel ratio
    // wants it: from its render at twice the size above 1, fitted to the
    // canvas.
    void FitPicture();

    QLabel *m_LabelCongratule = nullptr;
    QLabel *m_Canvas1 = nullptr;
    QPushButton *m_PBOk = nullptr;
    fw::LazyPicture m_picture;
    qreal m_pictureRatio = 0.0; // the ratio that the canvas's picture was fitted for
};
