/*
 * Tests the numeric entry control end to end: it checks format refusal with a beep, range messages
 * in the chosen language, change reports, stepping with clamping and saturation, real-mode writing
 * per locale, layout margins and style setters. Most tests drive the embedded line edit through
 * setText, and the last group sends real keystrokes. The fixture's recorded message boxes, beep
 * count and a ValueChanged spy are read afterwards. A value written by SetValue is never examined,
 * so tests use it to set a starting state before the change under test.
 */
#include "controls/CEditNum.h"
#include "app/texts/AutoLangModule.h"
#include "controls/ControlsFixture.h"
#include "controls/TFont.h"
#include "framework/ui/WindowEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// Compared against textColour's result, which has its alpha bits stripped.
constexpr QRgb Red = 0xFF0000;
constexpr QRgb Black = 0x000000;

QRgb textColour(const QLineEdit *field)
{
    // Masking keeps only the 24 RGB bits, so an opaque colour compares equal to the plain
    // constants above.
    return field->palette().color(QPalette::Text).rgb() & 0xFFFFFF;
}

// An opened field in a window: integer mode, 8 to 25, step 1, showing 15.
class CEditNumTest : public ControlsTest
{
protected:
    // The field exists before SetUp runs, because the member initializers create it with the
    // window as parent; open() comes after the base setup.
    void SetUp() override
    {
        ControlsTest::SetUp();
        open();
    }

    // The value comes first: the limits set afterwards are not applied to the 15 already shown,
    // and SetValue is never range-checked.
    void limitTo8Through25()
    {
        field->SetValue(15);
        field->SetMinValue(8);
        field->SetMaxValue(25);
        field->SetStep(1);
    }

    // Focus is needed first so that the simulated key clicks reach the line edit.
    void type(const QString &text)
    {
        field->EF()->setFocus();
        QTest::keyClicks(field->EF(), text);
    }

    // Selecting everything makes the first typed character replace the 15 instead of adding to it.
    void selectAllAndType(const QString &text)
    {
        field->EF()->selectAll();
        type(text);
    }

    // Keeps only the texts of the recorded boxes, in the order they were shown.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &box : boxes.shown)
            texts << box.text;
        return texts;
    }

    // Owned by the window through the parent, so the test never deletes it.
    CEditNum *field = new CEditNum(&window);
    // Counts ValueChanged emissions for the whole test; each entry's first argument is the
    // reported value.
    QSignalSpy changes {field, &CEditNum::ValueChanged};
};

} // namespace

// Each text is put in with one setText. A case counts as accepted only when the shown text equals
// the typed text. A refused change loses just its first bad character, beeps once and keeps the
// earlier value. For example, "1a2b" becomes "12b": the a goes, the b stays, and the value stays
// 7. The 0.125 starting value is used for real-mode cases and 7 for integer-mode cases.
TEST_F(CEditNumTest, TheAutomatonRemovesTheFirstRefusedCharacterWithABeep)
{
    const struct
    {
        const char *typed; // put into the field as one change
        bool real;
        const char *shown;
        double value; // after an accepted change
    } cases[] = {
        // Integer mode.
        {"", false, "", 0},
        {"12", false, "12", 12},
        {"-", false, "-", 0},
        {"+7", false, "+7", 7},
        {"-12", false, "-12", -12},
        {"1.5", false, "15", 0},
        {"2,5", false, "25", 0},
        {"1e5", false, "15", 0},
        {"a15", false, "15", 0},
        {"1-2", false, "12", 0},
        {"1a2b", false, "12b", 0},
        {"1\xF0\x9F\x90\x87"
         "2",
         false, "12", 0},
        // Real mode.
        {"1.5", true, "1.5", 1.5},
        {"2,5", true, "2,5", 2.5},
        {",5", true, ",5", 0.5},
        {".", true, ".", 0},
        {"-", true, "-", 0},
        {"1e", true, "1e", 1},
        {"1e-", true, "1e-", 1},
        {"-.5e+3", true, "-.5e+3", -500},
        {"1E5", true, "1E5", 100000},
        {"1.5.", true, "1.5", 0},
        {"1..5", true, "1.5", 0},
        {"2e5e", true, "2e5", 0},
        {"1e5.2", true, "1e52", 0},
        {"1e5-", true, "1e5", 0},
        {"e5", true, "5", 0},
        {"--1", true, "-1", 0},
        {"x\xF0\x9F\x90\x87", true, "\xF0\x9F\x90\x87", 0},
    };
    for (const auto &c : cases) {
        if (c.real)
            field->SetValue(0.125);
        else
            field->SetValue(7);
        // Reset for each case, so a beep from one case cannot leak into the next.
        beeps.count = 0;
        field->EF()->setText(QString::fromUtf8(c.typed));
        const QString shown = QString::fromUtf8(c.shown);
        const bool accepted = shown == QString::fromUtf8(c.typed);
        EXPECT_EQ(field->EF()->text(), shown) << c.typed;
        EXPECT_EQ(beeps.count, accepted ? 0 : 1) << c.typed;
        // When a change is refused, the value set before the change must remain.
        EXPECT_EQ(field->GetValue(), accepted ? c.value : (c.real ? 0.125 : 7)) << c.typed;
    }
    // Format refusals beep but never open a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

// The cursor ends where the removed character stood: at 1 in "1x5", and at 0 when the refused
// character opens the text.
TEST_F(CEditNumTest, TheRefusedCharacterLeavesTheCursorWhereItStood)
{
    field->SetValue(15);
    field->EF()->setText(QStringLiteral("1x5"));
    EXPECT_EQ(field->EF()->cursorPosition(), 1);
    field->EF()->setText(QString::fromUtf8("\xF0\x9F\x90\x87"
                                           "15"));
    EXPECT_EQ(field->EF()->text(), QStringLiteral("15"));
    EXPECT_EQ(field->EF()->cursorPosition(), 0);
}

// The language is read when the window is activated, not when a message is shown. Language 7 has
// no texts, so the German ones from the case before stay. The boxes are cleared after activation
// so that only the message from the change is counted. Each box has no buttons and no title.
TEST_F(CEditNumTest, RangeMessagesFollowTheLanguageAtTheNextActivation)
{
    limitTo8Through25();
    const struct
    {
        int language;
        const char *typed;
        const char *message;
    } cases[] = {
        {0, "1", "The value (1) is less than the minimum allowed (8)"},
        {0, "30", "The value (30) is greater than the maximum allowed (25)"},
        {1, "1", "La valeur (1) est inférieure au minimum permis (8)"},
        {1, "30", "La valeur (30) est supérieure au maximum permis (25)"},
        {2, "1", "Der Wert (1) ist kleiner als die minimal zulässige (8)"},
        {2, "30", "Der Wert (30) ist größer als die maximal erlaubte (25)"},
        // No texts for another language: the last ones stay.
        {7, "31", "Der Wert (31) ist größer als die maximal erlaubte (25)"},
    };
    for (const auto &c : cases) {
        AppLanguage = c.language;
        fw::RaiseActivate(&window);
        boxes.shown.clear();
        field->EF()->setText(QString::fromUtf8(c.typed));
        ASSERT_EQ(boxes.shown.size(), 1u) << c.language << ' ' << c.typed;
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown[0].buttons, 0);
        EXPECT_TRUE(boxes.shown[0].title.isEmpty());
    }
}

// In real mode, both the typed value and the limit appear with six decimals and an unpadded
// exponent, so 0 is written as 0.000000e+0.
TEST_F(CEditNumTest, RealRangeMessagesWriteBothNumbersInScientificNotation)
{
    field->SetValue(1.5);
    field->SetMinValue(0.5);
    field->SetMaxValue(1e6);
    field->EF()->setText(QStringLiteral("0"));
    field->EF()->setText(QStringLiteral("2e7"));
    EXPECT_EQ(messages(),
              QStringList({"The value (0.000000e+0) is less than the minimum allowed (5.000000e-1)",
                           "The value (2.000000e+7) is greater than the maximum allowed "
                           "(1.000000e+6)"}));
}

// In integer mode the fractional minimum of 8.5 is not stored as a limit: the message reports a
// minimum of 0 and writes -1 as an integer.
TEST_F(CEditNumTest, ALimitOfTheOtherModeSwitchesTheFlagButNotTheLimit)
{
    field->SetValue(15);
    field->SetMinValue(8.5);
    field->EF()->setText(QStringLiteral("-1"));
    EXPECT_EQ(messages(), QStringList({"The value (-1) is less than the minimum allowed (0)"}));
}

// A value is reported once, when it is first accepted. 155 is out of range and is not reported. 15
// is reported even though SetValue showed it. "015" reads as the same 15 and is not reported. An
// empty text reads as 0 and is taken below the minimum of 8 without a message, so 155's message is
// the only one.
TEST_F(CEditNumTest, AcceptedChangesReportNewValuesOnce)
{
    limitTo8Through25();
    field->EF()->setText(QStringLiteral("155"));
    EXPECT_EQ(changes.count(), 0) << "out of range";
    field->EF()->setText(QStringLiteral("15"));
    ASSERT_EQ(changes.count(), 1) << "first report, though SetValue showed 15";
    EXPECT_EQ(changes.at(0).at(0).toDouble(), 15.0);
    field->EF()->setText(QStringLiteral("015"));
    EXPECT_EQ(changes.count(), 1) << "the same value again";
    field->EF()->setText(QString());
    ASSERT_EQ(changes.count(), 2) << "an empty text is 0, without a range test";
    EXPECT_EQ(changes.at(1).at(0).toDouble(), 0.0);
    EXPECT_TRUE(messages().size() == 1);
}

// The values 30, 2.5 and -3 all break the 8 to 25 range, yet none of them raises a message, a beep
// or a report.
TEST_F(CEditNumTest, CodeWritesAreNeverExamined)
{
    limitTo8Through25();
    field->SetValue(30);
    field->SetValue(2.5);
    field->SetValue(-3);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(beeps.count, 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(field->EF()->text(), QStringLiteral("-3"));
    EXPECT_EQ(field->GetValue(), -3.0);
}

// A real value is shown with three decimals, but GetValue keeps the full 1234.5678. The integer
// value is written in full.
TEST_F(CEditNumTest, SetValueWritesEachModeInItsForm)
{
    field->SetValue(1234.5678);
    EXPECT_EQ(field->EF()->text(), QStringLiteral("1234.568"));
    EXPECT_EQ(field->GetValue(), 1234.5678);
    field->SetValue(2147483647);
    EXPECT_EQ(field->EF()->text(), QStringLiteral("2147483647"));
}

// Each case uses a fresh opened control, so no limits or mode carry over. Only the step's size
// counts: "10" stepped up by -2 gives 12. An empty text reads as 0 and then clamps, so 0 becomes
// 8. Integer stepping saturates: 0 up by INT_MIN gives 2147483647. A text beyond int range,
// "99999999999", reads as the int maximum, so one step down gives 2147483646. Boxes are cleared
// after the setText so that only stepping's messages are counted.
TEST_F(CEditNumTest, SteppingStaysWithinTheLimitsAndIsExamined)
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    const struct
    {
        const char *text;
        bool up;
        int step;
        std::optional<int> lo, hi;
        const char *shown;
    } cases[] = {
        {"24", true, 1, 8, 25, "25"},
        {"25", true, 1, 8, 25, "25"},
        {"30", true, 1, 8, 25, "25"},
        {"9", false, 1, 8, 25, "8"},
        {"8", false, 1, 8, 25, "8"},
        {"", true, 1, 8, 25, "8"},
        {"", false, 1, {}, {}, "-1"},
        {"10", true, -2, {}, {}, "12"},
        {"7", true, 1, 10, 5, "10"}, // the minimum wins over a lower maximum
        {"7", false, 1, 10, 5, "10"},
        {"2147483647", true, max, {}, {}, "2147483647"},
        {"-2147483648", false, max, {}, {}, "-2147483648"},
        {"0", true, min, {}, {}, "2147483647"},
        {"99999999999", false, 1, {}, {}, "2147483646"},
    };
    for (const auto &c : cases) {
        CEditNum step(&window);
        fw::RaiseOpen(&step);
        step.SetValue(0);
        if (c.lo)
            step.SetMinValue(*c.lo);
        if (c.hi)
            step.SetMaxValue(*c.hi);
        step.SetStep(c.step);
        step.EF()->setText(QString::fromUtf8(c.text));
        boxes.shown.clear();
        QSignalSpy stepped(&step, &CEditNum::ValueChanged);
        if (c.up)
            step.Increase();
        else
            step.Decrease();
        EXPECT_EQ(step.EF()->text(), QString::fromUtf8(c.shown)) << c.text << ' ' << c.up;
        EXPECT_EQ(step.GetValue(), QString::fromUtf8(c.shown).toDouble()) << c.text;
        // With inverted limits the result is clamped up to the minimum, yet exactly one message
        // box is shown.
        if (c.lo && c.hi && *c.lo > *c.hi)
            EXPECT_EQ(boxes.shown.size(), 1u) << "the maximum's message, once";
        else
            EXPECT_TRUE(boxes.shown.empty()) << c.text;
    }
}

// Stepping 25 up against a maximum of 25 writes the same text, yet it is still examined. The value
// is reported for the first time, and the red colour set just before goes back to black. A second
// step finds the same value and does not report it again.
TEST_F(CEditNumTest, SteppingToTheSameTextIsStillExamined)
{
    field->SetValue(25);
    field->SetMaxValue(25);
    field->SetStep(1);
    field->SetTextColor(Red);
    field->Increase();
    EXPECT_EQ(field->EF()->text(), QStringLiteral("25"));
    ASSERT_EQ(changes.count(), 1) << "the first report of 25";
    EXPECT_EQ(textColour(field->EF()), Black);
    field->Increase();
    EXPECT_EQ(changes.count(), 1);
}

// A step of -0.25 still goes up, from 1.5 to 1.75. The text uses the locale's decimal mark, or a
// point where the field does not take that mark. In the second half, 1.75 + 0.001 is clamped to
// 1.7502. The text rounds it back to 1.75, but GetValue keeps 1.7502.
TEST_F(CEditNumTest, RealSteppingWritesThePatternAndKeepsTheUnroundedValue)
{
    const struct
    {
        QLocale locale;
        QString shown;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1.75"},
        {QLocale(QLocale::French, QLocale::France), "1,75"},
        // Their decimal mark is no mark the field takes: a point instead.
        {QLocale(QLocale::Arabic, QLocale::Egypt), "1.75"},
        {QLocale(QLocale::Persian, QLocale::Iran), "1.75"},
    };
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        CEditNum step(&window);
        fw::RaiseOpen(&step);
        QSignalSpy stepped(&step, &CEditNum::ValueChanged);
        beeps.count = 0;
        step.SetValue(1.5);
        step.SetStep(-0.25);
        step.Increase();
        EXPECT_EQ(step.EF()->text(), c.shown) << c.locale.name().toStdString();
        EXPECT_EQ(step.GetValue(), 1.75);
        EXPECT_EQ(stepped.count(), 1);
        EXPECT_EQ(beeps.count, 0);

        step.SetStep(0.001);
        step.SetMaxValue(1.7502);
        step.Increase();
        EXPECT_EQ(step.EF()->text(), c.shown);
        EXPECT_EQ(step.GetValue(), 1.7502) << "the clamped, unrounded value";
    }
}

// A step whose result cannot be written as a real leaves the text and value as they were and beeps
// once. With an infinite step, the third case subtracts infinity from infinity. The second loop
// shows that SetValue ignores infinities and NaN without a beep or message, so 2.5 stays.
TEST_F(CEditNumTest, ANumberTooLargeForARealIsNeverWrittenIntoTheField)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *text;
        double step;
        bool up;
    } cases[] = {
        {"1e999", 0.25, true},
        {"-1e999", 0.25, false},
        {"1e999", inf, false}, // infinity less infinity is not a number
    };
    for (const auto &c : cases) {
        field->SetValue(1.5);
        field->SetStep(c.step);
        field->EF()->setText(QString::fromUtf8(c.text));
        const double read = field->GetValue();
        beeps.count = 0;
        if (c.up)
            field->Increase();
        else
            field->Decrease();
        EXPECT_EQ(field->EF()->text(), QString::fromUtf8(c.text)) << c.text << ' ' << c.step;
        EXPECT_EQ(beeps.count, 1) << c.text << ' ' << c.step;
        EXPECT_EQ(field->GetValue(), read);
    }

    field->SetValue(2.5);
    for (const double value : {inf, -inf, std::nan("")}) {
        field->SetValue(value);
        EXPECT_EQ(field->EF()->text(), QStringLiteral("2.5")) << value;
        EXPECT_EQ(field->GetValue(), 2.5);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// A control without a parent that was never opened starts at 80 x 22 and examines nothing, so "x"
// stays. Open drops the limits and sets AFormat to its default pattern. Activate sets the margin
// to 5, makes the field 24 high at (5, 5), and grows the control to 80 + 2 * 5 by 24 + 2 * 5,
// which is 90 x 34.
TEST_F(CEditNumTest, OpenClearsTheLimitsSetBeforeAndActivateKeepsAMarginOfFive)
{
    CEditNum late;
    late.SetMinValue(8);
    late.SetMaxValue(25);
    late.AFormat = QStringLiteral("0.0");
    EXPECT_EQ(late.geometry(), QRect(0, 0, 80, 22));
    late.EF()->setText(QStringLiteral("x"));
    EXPECT_EQ(late.EF()->text(), QStringLiteral("x")) << "nothing is examined before Open";

    fw::RaiseOpen(&late);
    EXPECT_EQ(late.AFormat, QStringLiteral("-###.0##"));
    late.EF()->setText(QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown.empty()) << "no limits after Open";
    EXPECT_EQ(late.size(), QSize(80, 22));
    EXPECT_EQ(late.EF()->pos(), QPoint(0, 0));

    fw::RaiseActivate(&late);
    EXPECT_EQ(late.Margin, 5);
    EXPECT_EQ(late.EF()->geometry(), QRect(5, 5, 80, 24));
    EXPECT_EQ(late.size(), QSize(90, 34));
}

// A margin below 5 is raised to 5. The field is as wide as asked and one and a half lines high,
// which gives the 24 in the expected size. The control is the field plus the margin on each side:
// 50 + 2 * 10 = 70 wide and 24 + 2 * 10 = 44 high.
TEST_F(CEditNumTest, ResizeMeasuresTheFieldAndKeepsAMarginOfAtLeastFive)
{
    field->Resize(4, 50);
    EXPECT_EQ(field->Margin, 5);
    EXPECT_EQ(field->EF()->geometry(), QRect(5, 5, 50, FixedTextMeasurer::LineHeight * 3 / 2));
    EXPECT_EQ(field->size(), QSize(60, 24 + 10));
    field->Resize(10, 50);
    EXPECT_EQ(field->Margin, 10);
    EXPECT_EQ(field->size(), QSize(70, 44));
    EXPECT_EQ(field->EF()->pos(), QPoint(10, 10));
}

// A dark application palette would otherwise give white text on black. The saved palette is
// restored afterwards so that later tests see the usual one.
TEST_F(CEditNumTest, TheFieldIsBlackOnWhiteWhateverTheTheme)
{
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Base, Qt::black);
    QApplication::setPalette(dark);
    QWidget darkWindow;
    auto *darkField = new CEditNum(&darkWindow);
    fw::RaiseOpen(&darkWindow);
    EXPECT_EQ(textColour(darkField->EF()), Black);
    EXPECT_EQ(darkField->EF()->palette().color(QPalette::Base), QColor(Qt::white));
    QApplication::setPalette(saved);
}

// Every font attribute and the font's colour land on the line edit, but the field keeps its height
// of 22. The name "System" with size 0 falls back to the application font's family. Align value 3
// means right, and 2 means centre.
TEST_F(CEditNumTest, StyleSettersReachTheFieldOnly)
{
    TFont font;
    font.Init();
    font.Name = QStringLiteral("Liberation Serif");
    font.Size = 17;
    font.Bold = true;
    font.Italic = true;
    font.UnderLine = true;
    font.Colour = 0x0000FF;
    field->SetTextFont(font);
    const QFont set = field->EF()->font();
    EXPECT_EQ(set.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(set.pixelSize(), 17);
    EXPECT_TRUE(set.bold() && set.italic() && set.underline());
    EXPECT_EQ(textColour(field->EF()), 0x0000FFu);
    EXPECT_EQ(field->EF()->height(), 22) << "no new measure";

    field->SetTextFont(QStringLiteral("System"));
    field->SetTextSize(0);
    EXPECT_EQ(field->EF()->font().family(), QApplication::font().family());
    field->SetTextAlign(3);
    EXPECT_EQ(field->EF()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    field->SetTextAlign(2);
    EXPECT_EQ(field->EF()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Real keystrokes into the real field.

TEST_F(CEditNumTest, TypingOneInAnEightToTwentyFiveFieldWarnsOnceThenTwelveIsTaken)
{
    // The 1 is below the minimum, so it is warned about, coloured red and beeped, but it stays in
    // the text and the value stays 15. The 2 then makes 12, which is in range: the text turns
    // black and 12 is reported, with no new box or beep.
    limitTo8Through25();
    showActive();
    selectAllAndType(QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList({"The value (1) is less than the minimum allowed (8)"}));
    EXPECT_EQ(textColour(field->EF()), Red);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(field->GetValue(), 15.0);
    EXPECT_EQ(changes.count(), 0);

    type(QStringLiteral("2"));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(textColour(field->EF()), Black);
    EXPECT_EQ(field->GetValue(), 12.0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDouble(), 12.0);
    EXPECT_EQ(beeps.count, 1);
}

// The letter typed at position 0 is removed and the cursor stays at 0. A format refusal shows no
// message.
TEST_F(CEditNumTest, TypingALetterRemovesItWithABeepAndNoMessage)
{
    limitTo8Through25();
    showActive();
    field->EF()->setCursorPosition(0);
    type(QStringLiteral("a"));
    EXPECT_EQ(field->EF()->text(), QStringLiteral("15"));
    EXPECT_EQ(field->EF()->cursorPosition(), 0);
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(changes.count(), 0);
}

// Each digit is examined on its own. 3 is below 8 and 30 is above 25, so there are two messages,
// two beeps and two RangeMessageClosed signals. The out-of-range text stays in red, and the value
// is not taken.
TEST_F(CEditNumTest, TypingThirtyWarnsAtEachDigitAndKeepsTheRedText)
{
    limitTo8Through25();
    showActive();
    QSignalSpy closed(field, &CEditNum::RangeMessageClosed);
    selectAllAndType(QStringLiteral("30"));
    EXPECT_EQ(messages(), QStringList({"The value (3) is less than the minimum allowed (8)",
                                       "The value (30) is greater than the maximum allowed (25)"}));
    EXPECT_EQ(field->EF()->text(), QStringLiteral("30"));
    EXPECT_EQ(textColour(field->EF()), Red);
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(field->GetValue(), 15.0);
    EXPECT_EQ(closed.count(), 2);
}

// The comma is kept as typed, read as a decimal mark giving 2.5, and accepted without a beep.
TEST_F(CEditNumTest, ACommaTypedInARealFieldIsADecimalMark)
{
    field->SetValue(0.0);
    showActive();
    selectAllAndType(QStringLiteral("2,5"));
    EXPECT_EQ(field->EF()->text(), QStringLiteral("2,5"));
    EXPECT_EQ(field->GetValue(), 2.5);
    EXPECT_EQ(beeps.count, 0);
}
