/*
 * Tests the composite numeric control, which combines a numeric edit field, up/down arrows and a
 * legend that a Resize call lays out. The fixture makes the control a child of the fixture window
 * and raises Open in SetUp, so every test configures the control after Open. A QSignalSpy records
 * each CValueChanged emission. The tests check four things: part geometry derived from the fixed
 * text measures (16 per line, 10 per character), the outline colour read from a grabbed pixel,
 * clamped stepping by the arrows, and typed values with their localized range messages.
 */
#include "controls/CombiEditNumStd.h"
#include "app/texts/AutoLangModule.h"
#include "controls/CEditNum.h"
#include "controls/ControlsFixture.h"
#include "controls/STText.h"
#include "framework/ui/WindowEvents.h"
#include "framework/widgets/UpDownArrows.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Compared against pixels masked with 0xFFFFFF, so the alpha byte of the grabbed image never takes
// part.
constexpr QRgb Grey = 0x7F7F7F;

// A ten-character legend: 100 x 16 with the fixed measures.
const QString Legend = QStringLiteral("0123456789");

class CombiTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Open is raised before any configure call, so each test sets the control up on an already
        // opened window.
        open();
    }

    // As the Preferences dialog sets it up: legend below, arrows left,
    // margin 3, field 50 wide, grey outline, 8 to 25 by 1.
    void configure(int value)
    {
        combi->DispoLeg = LegendBelow;
        combi->DispoArrow = ArrowsLeft;
        combi->SetText(Legend);
        // SetText comes first because the control's own size is fixed here; a later SetText only
        // widens the legend, as the second test shows.
        combi->Resize(3, 50, Grey);
        combi->SetValue(value);
        combi->SetMinValue(8);
        combi->SetMaxValue(25);
        combi->SetStep(1);
    }

    // The edit's visible text, which shows how the value was formatted rather than the stored
    // double.
    QString text() const { return combi->EditNumC()->EF()->text(); }

    // The colour of the pixel at the middle of the control's top edge.
    QRgb topEdge() const { return combi->grab().toImage().pixel(combi->width() / 2, 0) & 0xFFFFFF; }

    void click(QToolButton *arrow) { QTest::mouseClick(arrow, Qt::LeftButton); }

    // Parented to the fixture window, which deletes it with the window.
    CombiEditNumStd *combi = new CombiEditNumStd(&window);
    // Declared after combi because members initialise in declaration order and the spy needs the
    // control to exist.
    QSignalSpy changes {combi, &CombiEditNumStd::CValueChanged};
};

} // namespace

// Before any Resize, all three parts stay hidden, the control keeps its starting geometry and no
// grey outline is drawn.
TEST_F(CombiTest, NothingShowsBeforeTheFirstResize)
{
    EXPECT_TRUE(combi->EditNumC()->isHidden());
    EXPECT_TRUE(combi->STTextC()->isHidden());
    EXPECT_TRUE(combi->ArrowUDC()->isHidden());
    EXPECT_EQ(combi->geometry(), QRect(32, 32, 100, 50));
    EXPECT_NE(topEdge(), Grey);
}

TEST_F(CombiTest, ResizeArrangesTheMeasuredPartsAndShowsThem)
{
    configure(15);
    // Field part 60 x (24 + 10), arrows 11 x 23, legend 100 x 16; G = 74.
    EXPECT_EQ(combi->EditNumC()->geometry(), QRect(31, 4, 60, 34));
    EXPECT_EQ(combi->ArrowUDC()->geometry(), QRect(17, 9, 11, 23));
    // The legend is 10 characters × 10 = 100 wide and 16 high, and it starts at y 38, exactly
    // where the field ends (4 + 34).
    EXPECT_EQ(combi->STTextC()->geometry(), QRect(4, 38, 100, 16));
    EXPECT_EQ(combi->size(), QSize(114, 59));
    EXPECT_FALSE(combi->EditNumC()->isHidden());
    EXPECT_FALSE(combi->STTextC()->isHidden());
    EXPECT_FALSE(combi->ArrowUDC()->isHidden());
    EXPECT_EQ(text(), QStringLiteral("15"));

    // "a longer legend" has 15 characters, so the label becomes 150 wide at the same spot while
    // the control stays 114 × 59.
    combi->SetText(QStringLiteral("a longer legend"));
    EXPECT_EQ(combi->STTextC()->geometry(), QRect(4, 38, 150, 16)) << "grows in place";
    EXPECT_EQ(combi->size(), QSize(114, 59)) << "until the next Resize";
}

TEST_F(CombiTest, TheOutlineIsDrawnInItsColourUntilAResizeWithoutOne)
{
    configure(15);
    EXPECT_EQ(topEdge(), Grey);
    combi->Resize(3, 50, 0xFF0000);
    EXPECT_EQ(topEdge(), 0xFF0000u);
    // Resize without a colour argument removes the outline; the top edge is then neither red nor
    // grey.
    combi->Resize(3, 50);
    EXPECT_NE(topEdge(), 0xFF0000u);
    EXPECT_NE(topEdge(), Grey);
}

TEST_F(CombiTest, ALegendPlaceOutsideTheFourLeavesThePartsWhereTheyAre)
{
    // The value 4 matches none of the four legend placements; the field and arrows land at other
    // positions and the control keeps its 100 × 50 size, yet the arrows are still shown.
    combi->DispoLeg = 4;
    combi->SetText(Legend);
    combi->Resize(3, 50);
    EXPECT_EQ(combi->EditNumC()->geometry(), QRect(11, 25, 60, 34));
    EXPECT_EQ(combi->ArrowUDC()->geometry(), QRect(64, 25, 11, 23));
    EXPECT_EQ(combi->size(), QSize(100, 50));
    EXPECT_FALSE(combi->ArrowUDC()->isHidden());
}

TEST_F(CombiTest, TheArrowsStepFrom24To25AndStopThere)
{
    configure(24);
    showActive();
    // 24 + step 1 = 25 hits the maximum; exactly one change is reported, carrying 25.
    click(combi->ArrowUDC()->upArrow());
    EXPECT_EQ(text(), QStringLiteral("25"));
    EXPECT_EQ(combi->GetValue(), 25.0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDouble(), 25.0);

    // A second up at the maximum leaves the text at 25 and emits nothing.
    click(combi->ArrowUDC()->upArrow());
    EXPECT_EQ(text(), QStringLiteral("25"));
    EXPECT_EQ(changes.count(), 1) << "25 was reported already";

    click(combi->ArrowUDC()->downArrow());
    EXPECT_EQ(text(), QStringLiteral("24"));
    EXPECT_EQ(changes.count(), 2);
    // Reaching and pressing against the limit produces neither a message box nor a beep.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(CombiTest, TypedValuesComeOutAndMessagesTakeTheLanguageAtActivation)
{
    configure(15);
    // The language is switched after configure but before activation; the expected message text
    // shows that the language in force at activation is the one used.
    AppLanguage = 1;
    showActive();
    QLineEdit *field = combi->EditNumC()->EF();
    field->setFocus();
    field->selectAll();
    // With the whole field selected, the typed digit replaces it, and the change to 9 is reported
    // at once.
    QTest::keyClicks(field, QStringLiteral("9"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toDouble(), 9.0);

    field->selectAll();
    // 1 is below the minimum of 8, so a range message appears, worded in the language chosen
    // before activation.
    QTest::keyClicks(field, QStringLiteral("1"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QString::fromUtf8("La valeur (1) est inférieure au minimum permis (8)"));
}

TEST_F(CombiTest, AValueWithAPatternShowsTheOldPatternAndStepsInTheNewOne)
{
    combi->Resize(3, 50);
    // The pattern is not applied to this value's display ("2.5"); it shapes the text only after
    // the next step.
    combi->SetValue(2.5, QStringLiteral("#.00"));
    combi->SetStep(1.0);
    EXPECT_EQ(text(), QStringLiteral("2.5"));
    // 2.5 + 1.0 = 3.5, now written with the "#.00" pattern as "3.50".
    combi->ArrowUDC_Up();
    EXPECT_EQ(text(), QStringLiteral("3.50"));
    EXPECT_EQ(combi->GetValue(), 3.5);
}
