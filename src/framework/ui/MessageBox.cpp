/*
 * Shows message boxes described by Msg codes. MsgBox picks the service in force: the seam's, or
 * one built on QMessageBox. QtMessageBoxService::show splits the codes into a button set and an
 * icon, runs the box modally and maps the clicked button back to a Msg result.
 */
#include "framework/ui/MessageBox.h"

#include "framework/core/Guard.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {

Overridable<MessageBoxService *> MessageBoxServiceSeam;

namespace {

QMessageBox::StandardButtons standardButtons(int buttonSet)
{
    switch (buttonSet) {
    case MsgButtonsOkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtonsAbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtonsYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtonsYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtonsRetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        // Unknown sets, as well as MsgButtonsOk, get a single Ok button.
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon icon(int iconCode)
{
    switch (iconCode) {
    case MsgIconStop:
        return QMessageBox::Critical;
    case MsgIconQuestion:
        return QMessageBox::Question;
    case MsgIconExclamation:
        return QMessageBox::Warning;
    case MsgIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int resultOf(int clicked, int buttonSet)
{
    switch (clicked) {
    case QMessageBox::Ok:
        return MsgOk;
    case QMessageBox::Cancel:
        return MsgCancel;
    case QMessageBox::Abort:
        return MsgAbort;
    case QMessageBox::Retry:
        return MsgRetry;
    case QMessageBox::Ignore:
        return MsgIgnore;
    case QMessageBox::Yes:
        return MsgYes;
    case QMessageBox::No:
        return MsgNo;
    default:
        // Closed without a button: the box's escape answer.
        switch (buttonSet) {
        // A Yes/No box closed without a button answers No; any set not listed answers Cancel.
        case MsgButtonsYesNo:
            return MsgNo;
        case MsgButtonsAbortRetryIgnore:
            return MsgAbort;
        case MsgButtonsOk:
            return MsgOk;
        default:
            return MsgCancel;
        }
    }
}

} // namespace

int QtMessageBoxService::show(const QString &text, int buttons, const QString &title)
{
    // The low three bits pick the button set and the bits under 0x70 pick the icon; all other bits
    // are ignored.
    const int buttonSet = buttons & 0x7;
    QMessageBox box(icon(buttons & 0x70), title, text, standardButtons(buttonSet),
                    QApplication::activeWindow());
    // Plain text format makes markup in the message show as typed.
    box.setTextFormat(Qt::PlainText);
    return resultOf(box.exec(), buttonSet);
}

MessageBoxService &MessageBoxes()
{
    // Built at the first call and kept for the rest of the program.
    static QtMessageBoxService qtBoxes;
    MessageBoxService *service = MessageBoxServiceSeam.get();
    return service ? *service : qtBoxes;
}

int MsgBox(const QString &text, int buttons, const QString &title)
{
    if (PaintScope::active()) {
        // While a paint scope is active, the box is handed to Post instead of being shown now. The
        // caller gets MsgOk at once, and the user's later answer is dropped.
        Post([text, buttons, title] { MessageBoxes().show(text, buttons, title); });
        return MsgOk;
    }
    return MessageBoxes().show(text, buttons, title);
}

} // namespace fw
