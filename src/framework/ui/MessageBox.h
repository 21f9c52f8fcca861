#pragma once

#include "framework/core/Overridable.h"

#include <QString>

namespace fw {

// Results of a message box.
enum MsgResult {
    MsgOk = 1,
    MsgCancel = 2,
    MsgAbort = 3,
    MsgRetry = 4,
    MsgIgnore = 5,
    MsgYes = 6,
    MsgNo = 7,
};

// The buttons code of a message box is the sum of a button set and an icon:
// buttons 0 OK, 1 OK and Cancel, 2 Abort, Retry and Ignore, 3 Yes, No and
// Cancel, 4 Yes and No, 5 Retry and Cancel; icons 16 stop, 32 question,
// 48 exclamation, 64 information. So 48 is a warning with OK and 52 a
// question with Yes and No under the caution icon.
enum MsgButtons {
    MsgButtonsOk = 0,
    MsgButtonsOkCancel = 1,
    MsgButtonsAbortRetryIgnore = 2,
    MsgButtonsYesNoCancel = 3,
    MsgButtonsYesNo = 4,
    MsgButtonsRetryCancel = 5,
    MsgIconStop = 16,
    MsgIconQuestion = 32,
    MsgIconExclamation = 48,
    MsgIconInformation = 64,
};

// Shows modal message boxes. One service serves the whole program; tests
// put a fake in force that records the boxes.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // Shows text as plain text; returns one of MsgResult.
    virtual int show(const QString &text, int buttons, const QString &title) = 0;
};

// Message boxes with Qt's QMessageBox.
class QtMessageBoxService : public MessageBoxService
{
public:
    int show(const QString &text, int buttons, const QString &title) override;
};

// The service in force (not owned); nullptr stands for the Qt boxes.
extern Overridable<MessageBoxService *> MessageBoxServiceSeam;
MessageBoxService &MessageBoxes();

// Shows a modal message box. Asked from inside a paint event, the box is
// posted to the event loop and MsgOk is returned at once.
int MsgBox(const QString &text, int buttons = MsgButtonsOk, const QString &title = QString());

} // namespace fw
