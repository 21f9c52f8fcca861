/*
 * A numeric entry control: a QLineEdit inside a widget that leaves a margin around it, holding
 * either a real or an integer value. Each text change reaching EF_TextChange is checked character
 * by character by the mode's state machine. A refused character is cut out with a beep, and a
 * value outside an enabled limit brings up a message and turns the text red. Accepted text becomes
 * Value, and ValueChanged fires when it differs from LastValue. Code writes go through
 * WriteUnexamined, which skips the check, or WriteExamined, which forces it.
 */
#include "controls/CEditNum.h"

#include "controls/ControlStyle.h"
#include "controls/TFont.h"
#include "controls/VersionCheck.h"
#include "framework/core/Conversions.h"
#include "framework/core/Guard.h"
#include "framework/core/InterfaceLanguage.h"
#include "framework/graphics/TextMeasurer.h"
#include "framework/ui/Beep.h"
#include "framework/ui/MessageBox.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

// The field is black on white whatever the desktop's theme; red after a
// range message.
constexpr QRgb StandardTextColour = 0x000000;
constexpr QRgb FieldBackColour = 0xFFFFFF;
constexpr QRgb WarningTextColour = 0xFF0000;

// The pattern of real values from Open on, and of both numbers of a range
// message in real mode.
const QString RealPattern = QStringLiteral("-###.0##");
// Used only by InRange, for both numbers of a real-mode range message, never for the field itself.
const QString MessagePattern = QStringLiteral("-#.000000e");

// The range messages: the value goes where the comma is, the limit and ")"
// at the end.
struct RangeTemplates
{
    // A template is split at its first comma: the text before it, then the value, the rest, the
    // limit and ")". Example: 12 over a maximum of 10 reads The value (12) is greater than the
    // maximum allowed (10).
    QStringView below;
    QStringView above;
};

constexpr RangeTemplates English {
    u"The value (,) is less than the minimum allowed (",
    u"The value (,) is greater than the maximum allowed (",
};
constexpr RangeTemplates French {
    u"La valeur (,) est inférieure au minimum permis (",
    u"La valeur (,) est supérieure au maximum permis (",
};
constexpr RangeTemplates German {
    u"Der Wert (,) ist kleiner als die minimal zulässige (",
    u"Der Wert (,) ist größer als die maximal erlaubte (",
};

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
bool isSign(char32_t c)
{
    return c == U'-' || c == U'+';
}
bool isDecimalMark(char32_t c)
{
    return c == U'.' || c == U',';
}
bool isExponentMark(char32_t c)
{
    return c == U'e' || c == U'E';
}

// Code 2 centres, 3 aligns right, and any other value aligns left; the text is always centred
// vertically.
Qt::Alignment fieldAlignment(int code)
{
    switch (code) {
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void setBackColour(QLineEdit *field, QRgb colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(colour));
    field->setPalette(palette);
}

} // namespace

// Starts as an 80 by 22 widget with the field covering it, centred, black on white. Each text
// change of the field is routed to EF_TextChange.
CEditNum::CEditNum(QWidget *parent)
    : QWidget(parent)
    , m_EF(new QLineEdit(this))
{
    setGeometry(0, 0, 80, 22);
    m_EF->setObjectName(QStringLiteral("EF"));
    m_EF->setGeometry(0, 0, 80, 22);
    m_EF->setAlignment(fieldAlignment(2));
    SetTextColour(m_EF, StandardTextColour);
    setBackColour(m_EF, FieldBackColour);
    connect(m_EF, &QLineEdit::textChanged, this, fw::Guarded([this] { EF_TextChange(); }));
}

void CEditNum::SetValue(double value)
{
    Type = RealMode;
    // The field never shows an infinity or NaN, and keeps what it shows.
    if (!std::isfinite(value))
        return;
    Value = value;
    WriteUnexamined(fw::Format(Value, AFormat));
}

// Written unexamined, so setting a value in code raises no range message and no ValueChanged.
void CEditNum::SetValue(int value)
{
    Value = value;
    WriteUnexamined(fw::Str(Value));
    Type = IntegerMode;
}

// Setting any limit also enables it; Event_Open disables both, so limits set before it are
// dropped.
void CEditNum::SetMaxValue(int value)
{
    IMaxValue = value;
    HasMaxValue = true;
}

void CEditNum::SetMaxValue(double value)
{
    DMaxValue = value;
    HasMaxValue = true;
}

void CEditNum::SetMinValue(int value)
{
    IMinValue = value;
    HasMinValue = true;
}

void CEditNum::SetMinValue(double value)
{
    DMinValue = value;
    HasMinValue = true;
}

// Only the size counts: -0.5 is stored as 0.5, and Increase or Decrease gives the direction.
void CEditNum::SetStep(double step)
{
    DPas = std::fabs(step);
}

void CEditNum::SetStep(int step)
{
    IPas = fw::RealToInt(std::fabs(double(step)));
}

void CEditNum::SetLangage()
{
    if (const RangeTemplates *texts = TextsForLanguage(English, French, German)) {
        StrMin = texts->below.toString();
        StrMax = texts->above.toString();
    }
}

void CEditNum::Increase()
{
    Step(+1);
}

void CEditNum::Decrease()
{
    Step(-1);
}

// Starts from the field's text, not Value. The maximum is applied before the minimum, so a minimum
// above the maximum wins. Example: text 9.5, step 1 and maximum 10 give 10.
void CEditNum::Step(int direction)
{
    if (Type == RealMode) {
        double x = fw::CDbl(m_EF->text()) + direction * DPas;
        if (HasMaxValue && x > DMaxValue)
            x = DMaxValue;
        if (HasMinValue && x < DMinValue)
            x = DMinValue;
        // An infinity caught by a limit is already finite here; a NaN passes both comparisons
        // unchanged and is caught by this test.
        if (!std::isfinite(x)) {
            // No step from a number beyond a real's range: the text stays.
            fw::Beep();
            return;
        }
        // The examined write may emit ValueChanged through EF_TextChange; Value is then set to the
        // stepped number itself rather than to the parse of its text.
        WriteExamined(fw::Format(x, AFormat));
        Value = x;
    } else {
        int n = fw::ValInt(m_EF->text());
        // The sum is taken in double so that adding the step to a large int cannot overflow before
        // RealToInt.
        n = fw::RealToInt(double(n) + direction * double(IPas));
        if (HasMaxValue && n > IMaxValue)
            n = IMaxValue;
        if (HasMinValue && n < IMinValue)
            n = IMinValue;
        WriteExamined(fw::Str(n));
        Value = n;
    }
}

void CEditNum::Resize(int margin, int width)
{
    // The field is one and a half text lines high and the margin at least 5. Example: a line
    // height of 14 and margin 2 give a field 21 high inside a control width + 10 by 31.
    const int lineHeight = fw::TextMeasurerInUse().TextHeight(m_EF->font());
    m_EF->resize(width, fw::RealToInt(lineHeight * 1.5));
    Margin = std::max(margin, 5);
    SizeAroundField();
}

void CEditNum::SizeAroundField()
{
    resize(m_EF->width() + 2 * Margin, m_EF->height() + 2 * Margin);
    m_EF->move(Margin, Margin);
}

void CEditNum::SetTextColor(QRgb colour)
{
    SetTextColour(m_EF, colour);
}

void CEditNum::SetBackColor(QRgb colour)
{
    BackColor = colour;
}

void CEditNum::SetTextBold(bool bold)
{
    SetFontBold(m_EF, bold);
}

void CEditNum::SetTextItalic(bool italic)
{
    SetFontItalic(m_EF, italic);
}

void CEditNum::SetTextUnderline(bool underline)
{
    SetFontUnderline(m_EF, underline);
}

void CEditNum::SetTextSize(int size)
{
    SetFontSize(m_EF, size);
}

void CEditNum::SetTextFont(const QString &name)
{
    SetFontName(m_EF, name);
}

void CEditNum::SetTextAlign(int alignment)
{
    m_EF->setAlignment(fieldAlignment(alignment));
}

void CEditNum::SetTextFont(const TFont &font)
{
    SetTextStyle(*this, font);
}

void CEditNum::CheckVersion() const
{
    CheckComponentVersion(NumericControlsVersion, NumericControlsVersion,
                          QStringLiteral("CEditNum version: ("));
}

void CEditNum::EF_Open()
{
    SetTextFont(QStringLiteral("System"));
    SetTextSize(0);
    SetTextColor(StandardTextColour);
    setBackColour(m_EF, FieldBackColour);
    SetTextBold(false);
    SetTextItalic(false);
    SetTextUnderline(false);
}

// Does nothing while TextCanChange is off, which WriteUnexamined uses to hide its own writes. The
// warning flag is cleared first so that each examination can warn again. A refused text leaves
// Value and LastValue unchanged.
void CEditNum::EF_TextChange()
{
    if (!TextCanChange)
        return;
    WarningFired = false;
    const QString text = m_EF->text();
    const bool accepted = Type == RealMode ? EntryRealIsOk(text) : EntryIntIsOk(text);
    if (!accepted) {
        fw::Beep();
        return;
    }
    Value = Type == RealMode ? fw::CDbl(text) : fw::Val(text);
    if (Value != LastValue) {
        // Noted before the event, so that a handler's own change is not undone.
        LastValue = Value;
        emit ValueChanged(Value);
    }
}

void CEditNum::Event_Open()
{
    // The field opens first.
    EF_Open();
    SetLangage();
    TextCanChange = true;
    SizeAroundField();
    // From here on, SetValue(double) and Step write reals with RealPattern.
    AFormat = RealPattern;
    HasMaxValue = false;
    HasMinValue = false;
}

void CEditNum::Event_Activate()
{
    SetLangage();
    Resize(Margin, m_EF->width());
}

// States: 0 start, 1 whole part after a sign or digit, 2 after a decimal mark, 3 just after the
// exponent mark, 4 exponent digits. Example: -1.5e3 passes through states 1, 1, 2, 2, 3, 4, while
// a second decimal mark is refused. State persists between calls, which is why EntryIsOk resets
// it.
bool CEditNum::RealExpect(char32_t c)
{
    const auto to = [this](int state) {
        State = state;
        return true;
    };
    switch (State) {
    case 0:
        if (isSign(c) || isDigit(c))
            return to(1);
        if (isDecimalMark(c))
            return to(2);
        break;
    case 1:
        if (isDigit(c))
            return to(1);
        if (isDecimalMark(c))
            return to(2);
        if (isExponentMark(c))
            return to(3);
        break;
    case 2:
        if (isDigit(c))
            return to(2);
        if (isExponentMark(c))
            return to(3);
        break;
    case 3:
        if (isSign(c) || isDigit(c))
            return to(4);
        break;
    case 4:
        if (isDigit(c))
            return to(4);
        break;
    }
    return false;
}

// State 0 takes a sign or a digit, state 1 only digits: +12 passes, while in 1-2 the minus is
// refused.
bool CEditNum::IntExpect(char32_t c)
{
    if ((State == 0 && (isSign(c) || isDigit(c))) || (State == 1 && isDigit(c))) {
        State = 1;
        return true;
    }
    return false;
}

bool CEditNum::EntryRealIsOk(const QString &s)
{
    return EntryIsOk(s, &CEditNum::RealExpect);
}

bool CEditNum::EntryIntIsOk(const QString &s)
{
    return EntryIsOk(s, &CEditNum::IntExpect);
}

bool CEditNum::EntryIsOk(const QString &s, bool (CEditNum::*expect)(char32_t))
{
    State = 0;
    // Red left by an earlier range message returns to black at each examination.
    SetTextColor(StandardTextColour);
    for (qsizetype i = 0; i < s.size();) {
        // A character outside the basic plane is one character of two halves.
        const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(s[i], s[i + 1]) : s[i].unicode();
        if (!(this->*expect)(c)) {
            // Only the refused character, both halves of a pair, is cut, with the cursor left
            // where it stood. The rest is not examined in this pass because the write is
            // unexamined. Example: 12a3 becomes 123 with the cursor after the 2.
            WriteUnexamined(s.left(i) + s.mid(i + length));
            m_EF->setCursorPosition(int(i));
            return false;
        }
        // The range test reads the whole field, not the part examined so far. With a maximum of
        // 100 and 150 in the field, it fails after the 1, and the text stays as typed.
        if (!InRange())
            return false;
        i += length;
    }
    return true;
}

bool CEditNum::InRange()
{
    const QString text = m_EF->text();
    if (Type == RealMode) {
        const double v = fw::CDbl(text);
        const auto written = [](double x) { return fw::Format(x, MessagePattern); };
        if (HasMinValue && v < DMinValue && !WarningFired) {
            RangeMessage(StrMin, written(v), written(DMinValue));
            return false;
        }
        if (HasMaxValue && v > DMaxValue && !WarningFired) {
            RangeMessage(StrMax, written(v), written(DMaxValue));
            return false;
        }
    } else {
        const int v = fw::ValInt(text);
        if (HasMinValue && v < IMinValue && !WarningFired) {
            RangeMessage(StrMin, fw::Str(v), fw::Str(IMinValue));
            return false;
        }
        if (HasMaxValue && v > IMaxValue && !WarningFired) {
            RangeMessage(StrMax, fw::Str(v), fw::Str(IMaxValue));
            return false;
        }
    }
    return true;
}

void CEditNum::RangeMessage(const QString &pattern, const QString &value, const QString &limit)
{
    fw::MsgBox(pattern.section(QLatin1Char(','), 0, 0) + value
               + pattern.section(QLatin1Char(','), 1, 1) + limit + QStringLiteral(")"));
    // The red lasts until the next examination; RangeMessageClosed fires once MsgBox has returned.
    SetTextColor(WarningTextColour);
    WarningFired = true;
    emit RangeMessageClosed();
}

// When the text is already the same, the check is called directly instead of going through
// setText, so a step that lands on the same text is still examined.
void CEditNum::WriteExamined(const QString &text)
{
    if (m_EF->text() == text)
        EF_TextChange();
    else
        m_EF->setText(text);
}

void CEditNum::WriteUnexamined(const QString &text)
{
    // The earlier setting is restored rather than forced on, so a write made before Event_Open
    // does not switch checking on.
    const bool couldChange = TextCanChange;
    TextCanChange = false;
    m_EF->setText(text);
    TextCanChange = couldChange;
}
