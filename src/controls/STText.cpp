/*
 * Wraps a QLabel in a widget that measures its text and sizes both the label and itself around it.
 * SetText sets the text and calls Resize, which measures through the shared text measurer and then
 * places the label at the margin. The style setters change only the label's font or colour.
 * Event_Open resets margin and style without measuring.
 */
#include "controls/STText.h"

#include "controls/ControlStyle.h"
#include "controls/TFont.h"
#include "controls/VersionCheck.h"
#include "framework/core/Conversions.h"
#include "framework/graphics/TextMeasurer.h"

#include <QLabel>

namespace {

Qt::Alignment labelAlignment(int code)
{
    // Any code other than 1 or 2 gives left alignment; every choice is centred vertically.
    switch (code) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// How much wider than its measured width a bold text is made, in lines.
constexpr double BoldExtra = 0.3;

} // namespace

STText::STText(QWidget *parent)
    : QWidget(parent)
    , m_ST(new QLabel(this))
{
    setGeometry(32, 32, 147, 20);
    m_ST->setObjectName(QStringLiteral("ST"));
    m_ST->setGeometry(0, 0, 135, 20);
    m_ST->setTextFormat(Qt::PlainText);
    m_ST->setAlignment(labelAlignment(0));
    SetTextFont(QStringLiteral("System"));
    SetTextColor(0x000000);
}

void STText::SetText(const QString &text)
{
    m_ST->setText(text);
    Resize();
}

void STText::SetText(const QString &text, const TFont &font)
{
    // The style comes first so that the measurement below uses the new font.
    SetTextStyle(*this, font);
    m_ST->setText(text);
    Resize();
}

void STText::ReSetText(const QString &text)
{
    m_ST->setText(text);
}

void STText::SetTextFont(const QString &name)
{
    SetFontName(m_ST, name);
}

void STText::SetTextFont(const TFont &font)
{
    SetTextStyle(*this, font);
}

void STText::SetTextSize(int size)
{
    SetFontSize(m_ST, size);
}

void STText::SetTextColor(QRgb colour)
{
    SetTextColour(m_ST, colour);
}

void STText::SetTextMargin(int margin)
{
    Margin = margin;
}

void STText::SetTextBold(bool bold)
{
    SetFontBold(m_ST, bold);
}

void STText::SetTextItalic(bool italic)
{
    SetFontItalic(m_ST, italic);
}

void STText::SetTextUnderline(bool underline)
{
    SetFontUnderline(m_ST, underline);
}

void STText::SetTextAlign(int alignment)
{
    m_ST->setAlignment(labelAlignment(alignment));
}

void STText::SetTextTransparent(bool) { }

void STText::CheckVersion() const
{
    CheckComponentVersion(NumericControlsVersion, NumericControlsVersion,
                          QStringLiteral("STText version: ("));
}

void STText::ST_Open()
{
    Margin = 0;
}

void STText::Event_Open()
{
    // The label opens first.
    ST_Open();
    // Margin is already 0 from ST_Open; nothing here measures, so the new size of 12 pixels
    // affects the control's size only at the next SetText.
    SetTextMargin(0);
    SetTextAlign(0);
    SetTextColor(0x000000);
    SetTextFont(QStringLiteral("System"));
    SetTextSize(12);
    SetTextBold(false);
    SetTextItalic(false);
    SetTextUnderline(false);
    SetTextTransparent(true);
}

void STText::SetSTWhidth()
{
    const QFont font = m_ST->font();
    const fw::TextMeasurer &measurer = fw::TextMeasurerInUse();
    const int height = measurer.TextHeight(font);
    double width = measurer.StringWidth(font, m_ST->text());
    if (font.bold())
        width += height * BoldExtra;
    m_ST->resize(fw::RealToInt(width), height);
    SizeAroundLabel();
}

void STText::Resize()
{
    // An empty text is not measured: the label keeps its height at zero width, so the control
    // shrinks to the margins alone.
    if (m_ST->text().isEmpty())
        m_ST->resize(0, m_ST->height());
    else
        SetSTWhidth();
    SizeAroundLabel();
    // Example: a margin of 1 and a label of 80 by 20 give a control of 82 by 22, with the label at
    // (1, 1).
    m_ST->move(Margin, Margin);
}

void STText::SizeAroundLabel()
{
    resize(m_ST->width() + 2 * Margin, m_ST->height() + 2 * Margin);
}
