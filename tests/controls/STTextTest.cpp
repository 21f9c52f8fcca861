/*
 * Tests the self-sizing legend control, which sizes its inner label from the fixed measurer and
 * adds a margin on every side. Measuring happens only in SetText: the margin, style setters and
 * ReSetText leave the sizes alone until the next SetText. Before Open the margin is 1. A font
 * description applies each of its styles and then the text, and the last test swaps in real font
 * metrics.
 */
#include "controls/STText.h"
#include "controls/ControlsFixture.h"
#include "controls/TFont.h"
#include "framework/ui/WindowEvents.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr int H = FixedTextMeasurer::LineHeight;
constexpr int W = FixedTextMeasurer::CharWidth;

class STTextTest : public ControlsTest
{
protected:
    // Created before any Open, which lets one test observe the state before Open.
    STText *legend = new STText(&window);
};

} // namespace

TEST_F(STTextTest, SetTextSizesLabelAndControlToTheTextAndMargin)
{
    open();
    // After Open the label's font has a pixel size of 12.
    EXPECT_EQ(legend->ST()->font().pixelSize(), 12);

    legend->SetText(QStringLiteral("abc"));
    EXPECT_EQ(legend->ST()->geometry(), QRect(0, 0, 3 * W, H));
    EXPECT_EQ(legend->size(), QSize(3 * W, H));

    legend->SetTextMargin(3);
    EXPECT_EQ(legend->size(), QSize(3 * W, H)) << "the margin alone moves nothing";
    // The margin of 3 takes effect here: 4 characters give a 40-wide label at (3, 3) and a 46 × 22
    // control.
    legend->SetText(QStringLiteral("abcd"));
    EXPECT_EQ(legend->ST()->geometry(), QRect(3, 3, 4 * W, H));
    EXPECT_EQ(legend->size(), QSize(4 * W + 6, H + 6));

    legend->ReSetText(QStringLiteral("a much longer text"));
    EXPECT_EQ(legend->size(), QSize(4 * W + 6, H + 6)) << "ReSetText does not measure";

    // An empty text gives a width of 0 but keeps the 16-pixel line height, so the control becomes
    // 6 × 22.
    legend->SetText(QString());
    EXPECT_EQ(legend->ST()->geometry(), QRect(3, 3, 0, H)) << "the height stays";
    EXPECT_EQ(legend->size(), QSize(6, H + 6));
}

TEST_F(STTextTest, ABoldTextIsMeasuredWiderAtTheNextSetText)
{
    open();
    legend->SetText(QStringLiteral("abc"));
    legend->SetTextBold(true);
    EXPECT_EQ(legend->ST()->width(), 3 * W) << "the style setters do not measure";
    legend->SetText(QStringLiteral("abc"));
    // Bold adds 0.3 of the line height: int(16 × 0.3) = 4, so the label becomes 34 wide.
    EXPECT_EQ(legend->ST()->width(), 3 * W + int(H * 0.3));
}

TEST_F(STTextTest, BeforeOpenTheMarginIsOne)
{
    legend->SetText(QStringLiteral("ab"));
    // With a margin of 1, two characters give a 20-wide label at (1, 1) inside a 22 × 18 control.
    EXPECT_EQ(legend->ST()->geometry(), QRect(1, 1, 2 * W, H));
    EXPECT_EQ(legend->size(), QSize(2 * W + 2, H + 2));
}

TEST_F(STTextTest, AFontDescriptionSetsEveryStyleThenTheText)
{
    open();
    TFont font;
    font.Init();
    font.Bold = true;
    font.UnderLine = true;
    font.Colour = 0x00FF00;
    legend->SetText(QStringLiteral("ab"), font);
    const QFont set = legend->ST()->font();
    // Init's font name "System" and size 0 both resolve to the application font.
    EXPECT_EQ(set.family(), QApplication::font().family()) << "System is the application's font";
    EXPECT_EQ(set.pixelSize(), QApplication::font().pixelSize()) << "size 0 is its size";
    EXPECT_EQ(set.pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_TRUE(set.bold() && set.underline() && !set.italic());
    EXPECT_EQ(legend->ST()->palette().color(QPalette::WindowText), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(legend->ST()->text(), QStringLiteral("ab"));
    EXPECT_EQ(legend->ST()->width(), 2 * W + int(H * 0.3));
}

TEST_F(STTextTest, RealMeasuresFitTheWholeText)
{
    // Passing nullptr turns off the fixed measurer for this scope, so real font metrics apply; the
    // label may come out up to one pixel narrower than the advance, never wider.
    const fw::ScopedOverride fontMetrics(fw::TextMeasurerSeam, nullptr);
    open();
    legend->SetTextFont(QStringLiteral("Liberation Sans"));
    legend->SetTextSize(20);
    const QString text = QStringLiteral("Number of rabbits");
    legend->SetText(text);
    const QFontMetrics metrics(legend->ST()->font());
    EXPECT_EQ(legend->ST()->height(), metrics.height());
    EXPECT_GE(legend->ST()->width() + 1, metrics.horizontalAdvance(text));
    EXPECT_LE(legend->ST()->width(), metrics.horizontalAdvance(text));
}
