#pragma once

#include "framework/ui/WindowEvents.h"

#include <QRgb>
#include <QString>
#include <QWidget>

class QLineEdit;
class TFont;

// A field for entering a number, integer or real. Every change of the text is
// examined at once: the first character that cannot belong to a number of the
// mode is removed with a beep, and a value beyond the limits is answered with
// a message in the interface language, red text and a beep; once the message
// has closed, RangeMessageClosed lets the owner put a number of its own back.
// An accepted text whose value differs from the last one reported raises
// ValueChanged. Only the user's edits and the stepping are examined; the
// control's own writes (the value set by code, the removal of a character)
// are not.
class CEditNum : public QWidget, public fw::WindowEvents
{
    Q_OBJECT
public:
    // The modes, held in Type.
    static constexpr int IntegerMode = 0;
    static constexpr int RealMode = 2;

    explicit CEditNum(QWidget *parent = nullptr);

    // The inner text field.
    QLineEdit *EF() const { return m_EF; }

    // Distance from the left and top edges to the field; at least 5 after Resize.
    int Margin = 0;
    // The steps of real and integer mode, held as absolute values.
    double DPas = 0.0;
    int IPas = 0;
    // The pattern in which real values are written ("-###.0##" from Open on).
    QString AFormat;

    // Real mode; shows value in AFormat. Nothing is examined and no event
    // raised. An infinity or NaN changes neither the text nor the value.
    void SetValue(double value);
    // Integer mode; shows value. Nothing is examined and no event raised.
    void SetValue(int value);
    // Limits put a flag on for both modes; each mode reads its own pair.
    void SetMaxValue(int value);
    void SetMaxValue(double value);
    void SetMinValue(int value);
    void SetMinValue(double value);
    void SetStep(double step);
    void SetStep(int step);
    // Takes the range messages of the interface language (AppLanguage).
    void SetLangage();
    // Add or subtract one step from the value of the text, within the limits
    // (the maximum first, so the minimum wins), and write the result as the
    // user's text: it is examined even when it stays the same. A result that
    // is an infinity or NaN leaves the text as it is, with a beep.
    void Increase();
    void Decrease();
    // The field becomes width wide and one and a half lines of its font high,
    // Margin at least 5, and the control the field's size plus the margins.
    void Resize(int margin, int width);
    double GetValue() const { return Value; }

    // The field's text style; none of them measures again.
    void SetTextColor(QRgb colour);
    void SetBackColor(QRgb colour);
    void SetTextBold(bool bold);
    void SetTextItalic(bool italic);
    void SetTextUnderline(bool underline);
    void SetTextSize(int size);
    void SetTextFont(const QString &name);
    // 0 and 1 left, 2 centred, 3 right.
    void SetTextAlign(int alignment);
    void SetTextFont(const TFont &font);

    // The component's version self-check.
    void CheckVersion() const;

    // Events
    void EF_Open();
    void EF_TextChange();
    void Event_Open() override;
    void Event_Activate() override;

signals:
    void ValueChanged(double value);
    // A range message has closed; the text is still the one refused, in red.
    void RangeMessageClosed();

private:
    bool RealExpect(char32_t c);
    bool IntExpect(char32_t c);
    bool EntryRealIsOk(const QString &s);
    bool EntryIntIsOk(const QString &s);
    bool EntryIsOk(const QString &s, bool (CEditNum::*expect)(char32_t));
    bool InRange();
    void Step(int direction);
    void RangeMessage(const QString &pattern, const QString &value, const QString &limit);
    void SizeAroundField();
    // Writes text as if typed: examined even when it does not change.
    void WriteExamined(const QString &text);
    void WriteUnexamined(const QString &text);

    QLineEdit *m_EF;

    double Value = 0.0;
    int State = 0;
    bool TextCanChange = false;
    int Type = IntegerMode;
    int IMaxValue = 0;
    double DMinValue = 0.0;
    bool HasMaxValue = false;
    bool HasMinValue = false;
    QString StrMin;
    QString StrMax;
    bool WarningFired = false;
    double LastValue = -0.123456;
    QRgb BackColor = 0x000000;
    double DMaxValue = 0.0;
    int IMinValue = 0;
};
