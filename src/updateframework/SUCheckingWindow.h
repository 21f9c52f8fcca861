#pragma once

#include "updateframework/SUWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The small window that stands while an interactive check runs: a line of
// text, a progress bar that only says "busy", and Cancel.
class SUCheckingWindow : public SUWindow
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static SUCheckingWindow &instance();
    SUCheckingWindow();

    // Shows the window in the interface language, in front.
    void present();

    QLabel *message() const { return m_message; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // The user gave up waiting: Cancel, the close box or Escape.
    void cancelled();

protected:
    void reject() override;

private:
    QLabel *m_message = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
};
