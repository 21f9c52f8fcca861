/*
 * Logs each box, with whether a paint scope is active, and answers with the queued scripted
 * answers in order.
 */
#include "support/RecordingMessageBoxes.h"

#include "framework/core/Guard.h"

int RecordingMessageBoxes::show(const QString &text, int buttons, const QString &title)
{
    shown.push_back({text, buttons, title, fw::PaintScope::active()});
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With the queue empty, the low three bits of buttons pick Abort, Yes, Retry, or otherwise Ok.
    switch (buttons & 0x7) {
    case fw::MsgButtonsAbortRetryIgnore:
        return fw::MsgAbort;
    case fw::MsgButtonsYesNoCancel:
    case fw::MsgButtonsYesNo:
        return fw::MsgYes;
    case fw::MsgButtonsRetryCancel:
        return fw::MsgRetry;
    default:
        return fw::MsgOk;
    }
}
