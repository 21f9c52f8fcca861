/*
 * Tests the framework's message boxes. QtMessageBoxService turns a numeric code into Qt buttons
 * and an icon, shows the text as plain text and returns the pressed button's result. MsgBox puts
 * off a box asked for inside a PaintScope until events are processed. BoxAnswer drives a real box
 * by timer, and RecordingMessageBoxes records boxes rather than showing them.
 */
#include "framework/ui/MessageBox.h"
#include "framework/core/Guard.h"
#include "support/RecordingMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the next Qt message box with the button of the given role and
// records what the box looked like.
struct BoxAnswer
{
    explicit BoxAnswer(QMessageBox::StandardButton button)
        : press(button)
    { }

    QMessageBox::StandardButton press;
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

    // This must run before show, because the zero-delay timer fires only once the box's modal loop
    // processes events, when the box is the active modal widget; the click then ends that loop so
    // show returns.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(press)->click();
        });
    }
};

} // namespace

TEST(MessageBox, QtBoxesShowPlainTextWithTheButtonsAndIconOfTheCode)
{
    fw::QtMessageBoxService service;
    const struct
    {
        int code;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        int result;
    } cases[] = {
        {0, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon, fw::MsgOk},
        {48, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning, fw::MsgOk},
        {64, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information, fw::MsgOk},
        {52, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
         fw::MsgYes},
        {52, QMessageBox::No, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, fw::MsgNo},
        {1, QMessageBox::Cancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoIcon,
         fw::MsgCancel},
        {2, QMessageBox::Retry, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::NoIcon, fw::MsgRetry},
    };
    // Code 52 appears twice, pressing Yes and then No, so the result follows the pressed button
    // and not the code alone.
    for (const auto &c : cases) {
        BoxAnswer answer(c.press);
        answer.arm();
        // Markup and an ampersand would change if rendered as rich text, so getting the text back
        // unchanged checks the plain format.
        const QString text = QStringLiteral("<b>Notes.bef</b> & co");
        EXPECT_EQ(service.show(text, c.code, QStringLiteral("Warning !")), c.result) << c.code;
        EXPECT_EQ(answer.format, Qt::PlainText);
        EXPECT_EQ(answer.text, text);
        EXPECT_EQ(answer.buttons, c.buttons) << c.code;
        EXPECT_EQ(answer.icon, c.icon) << c.code;
    }
}

TEST(MessageBox, ABoxAskedForDuringAPaintIsShownAfterIt)
{
    RecordingMessageBoxes boxes;
    {
        fw::PaintScope paint;
        // Inside the paint scope MsgBox returns MsgOk at once and shows nothing.
        EXPECT_EQ(fw::MsgBox(QStringLiteral("later"), 48, QStringLiteral("T")), fw::MsgOk);
        EXPECT_TRUE(boxes.shown.empty());
    }
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("later"));
    EXPECT_EQ(boxes.shown[0].buttons, 48);

    // Outside a paint the box is handled at once, and the answer queued here is returned.
    boxes.answers.push_back(fw::MsgNo);
    EXPECT_EQ(fw::MsgBox(QStringLiteral("now?"), 52), fw::MsgNo);
}
