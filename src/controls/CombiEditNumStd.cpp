/*
 * Builds the composite from a numeric field, a legend and an up/down arrows widget, all hidden
 * until the first Resize. Resize stores the margin and outline choice and sizes the field. Dispose
 * then reads the current geometries of the three parts, has ArrangeCombi place them and applies
 * the result, including the composite's own size. Most setters simply forward to the field or the
 * legend. The arrows step the field, and paintEvent draws the optional outline around the whole
 * control.
 */
#include "controls/CombiEditNumStd.h"

#include "controls/CEditNum.h"
#include "controls/STText.h"
#include "controls/TFont.h"
#include "controls/VersionCheck.h"
#include "framework/core/Guard.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/UpDownArrows.h"

#include <QPainter>

namespace {

// The margin the field keeps around its text, as the composite asks for it
// with and without an outline (the field raises any margin below 5 to 5).
constexpr int FieldMarginOutlined = 4;
constexpr int FieldMarginPlain = 0;

constexpr QSize ArrowsSize(11, 23);

} // namespace

CombiEditNumStd::CombiEditNumStd(QWidget *parent)
    : QWidget(parent)
    , m_EditNumC(new CEditNum(this))
    , m_STTextC(new STText(this))
    , m_ArrowUDC(new fw::UpDownArrows(this))
{
    // Starting geometries only; Arrange replaces the positions and the container size, and the
    // parts stay hidden until then.
    setGeometry(32, 32, 100, 50);

    m_EditNumC->setObjectName(QStringLiteral("EditNumC"));
    m_EditNumC->setGeometry(11, 25, 50, 22);
    m_EditNumC->hide();
    // The field's value is re-emitted as CValueChanged through EditNumC_ValueChanged, run inside
    // fw::Guard; the range-message signal is connected straight to this control's own signal.
    connect(m_EditNumC, &CEditNum::ValueChanged, this,
            [this](double value) { fw::Guard([&] { EditNumC_ValueChanged(value); }); });
    connect(m_EditNumC, &CEditNum::RangeMessageClosed, this, &CombiEditNumStd::CRangeMessageClosed);

    m_STTextC->setObjectName(QStringLiteral("STTextC"));
    m_STTextC->setGeometry(11, 0, 80, 22);
    m_STTextC->hide();

    m_ArrowUDC->setObjectName(QStringLiteral("ArrowUDC"));
    // The arrows keep this fixed 11 by 23 size, which Event_Open restores.
    m_ArrowUDC->setGeometry(QRect(QPoint(64, 25), ArrowsSize));
    m_ArrowUDC->hide();
    connect(m_ArrowUDC, &fw::UpDownArrows::Up, this, fw::Guarded([this] { ArrowUDC_Up(); }));
    connect(m_ArrowUDC, &fw::UpDownArrows::Down, this, fw::Guarded([this] { ArrowUDC_Down(); }));
}

void CombiEditNumStd::Resize(int margin, int width, QRgb colour)
{
    Arrange(margin, FieldMarginOutlined, width, true, colour);
}

void CombiEditNumStd::Resize(int margin, int width)
{
    Arrange(margin, FieldMarginPlain, width, false, DefaultOutlineColor);
}

void CombiEditNumStd::Arrange(int margin, int fieldMargin, int width, bool outline, QRgb colour)
{
    // Hiding the arrows first and showing all three parts at the end is what makes them visible
    // after construction.
    m_ArrowUDC->hide();
    Margin = margin;
    Outline = outline;
    OutlineColor = colour;
    // The field must be resized before Dispose, which reads the field's geometry as it now is; the
    // legend's size is whatever its last SetText measured.
    m_EditNumC->Resize(fieldMargin, width);
    Dispose();
    m_ArrowUDC->show();
    m_EditNumC->show();
    m_STTextC->show();
    // The outline may change where no part moved.
    update();
}

void CombiEditNumStd::Dispose()
{
    const CombiParts now {m_STTextC->geometry(), m_EditNumC->geometry(), m_ArrowUDC->geometry(),
                          size()};
    // ArrangeCombi keeps every part's size and only moves the parts, so the container grows or
    // shrinks to fit them.
    const CombiParts placed = ArrangeCombi(now, Margin, DispoLeg, DispoArrow);
    m_STTextC->setGeometry(placed.legend);
    m_EditNumC->setGeometry(placed.field);
    m_ArrowUDC->setGeometry(placed.arrows);
    resize(placed.container);
}

void CombiEditNumStd::SetValue(int value)
{
    m_EditNumC->SetValue(value);
}

void CombiEditNumStd::SetValue(double value)
{
    m_EditNumC->SetValue(value);
}

void CombiEditNumStd::SetValue(double value, const QString &format)
{
    // The value is written before the format is stored, so this value itself appears in the
    // field's previous AFormat and only later real values use format.
    m_EditNumC->SetValue(value);
    m_EditNumC->AFormat = format;
}

void CombiEditNumStd::SetMaxValue(int value)
{
    m_EditNumC->SetMaxValue(value);
}

void CombiEditNumStd::SetMaxValue(double value)
{
    m_EditNumC->SetMaxValue(value);
}

void CombiEditNumStd::SetMinValue(int value)
{
    m_EditNumC->SetMinValue(value);
}

void CombiEditNumStd::SetMinValue(double value)
{
    m_EditNumC->SetMinValue(value);
}

void CombiEditNumStd::SetStep(double step)
{
    m_EditNumC->SetStep(step);
}

void CombiEditNumStd::SetStep(int step)
{
    m_EditNumC->SetStep(step);
}

double CombiEditNumStd::GetValue() const
{
    return m_EditNumC->GetValue();
}

void CombiEditNumStd::SetLangage()
{
    m_EditNumC->SetLangage();
}

void CombiEditNumStd::SetText(const QString &text)
{
    m_STTextC->SetText(text);
}

void CombiEditNumStd::SetTextColor(QRgb colour)
{
    m_EditNumC->SetTextColor(colour);
}

void CombiEditNumStd::SetTextFont(const QString &name)
{
    m_EditNumC->SetTextFont(name);
}

void CombiEditNumStd::SetTextSize(int size)
{
    m_EditNumC->SetTextSize(size);
}

void CombiEditNumStd::SetTextBold(bool bold)
{
    m_EditNumC->SetTextBold(bold);
}

void CombiEditNumStd::SetTextItalic(bool italic)
{
    m_EditNumC->SetTextItalic(italic);
}

void CombiEditNumStd::SetTextUnderline(bool underline)
{
    m_EditNumC->SetTextUnderline(underline);
}

void CombiEditNumStd::SetTextFont(const TFont &font)
{
    m_EditNumC->SetTextFont(font);
}

void CombiEditNumStd::SetTextColor(QRgb field, QRgb legend)
{
    m_EditNumC->SetTextColor(field);
    m_STTextC->SetTextColor(legend);
}

void CombiEditNumStd::SetTextFont(const QString &field, const QString &legend)
{
    m_EditNumC->SetTextFont(field);
    m_STTextC->SetTextFont(legend);
}

void CombiEditNumStd::SetTextSize(int field, int legend)
{
    m_EditNumC->SetTextSize(field);
    m_STTextC->SetTextSize(legend);
}

void CombiEditNumStd::SetTextBold(bool field, bool legend)
{
    m_EditNumC->SetTextBold(field);
    m_STTextC->SetTextBold(legend);
}

void CombiEditNumStd::SetTextItalic(bool field, bool legend)
{
    m_EditNumC->SetTextItalic(field);
    m_STTextC->SetTextItalic(legend);
}

void CombiEditNumStd::SetTextUnderline(bool field, bool legend)
{
    m_EditNumC->SetTextUnderline(field);
    m_STTextC->SetTextUnderline(legend);
}

void CombiEditNumStd::SetTextFont(const TFont &field, const TFont &legend)
{
    m_EditNumC->SetTextFont(field);
    m_STTextC->SetTextFont(legend);
}

void CombiEditNumStd::SetTextTransparent(bool transparent)
{
    m_STTextC->SetTextTransparent(transparent);
}

void CombiEditNumStd::CheckVersion() const
{
    CheckComponentVersion(NumericControlsVersion, NumericControlsVersion,
                          QStringLiteral("CombiEditNumStd version: ("));
}

void CombiEditNumStd::EditNumC_ValueChanged(double value)
{
    emit CValueChanged(value);
}

void CombiEditNumStd::ArrowUDC_Up()
{
    // Increase examines the new text as if typed, so it can raise ValueChanged or a range message;
    // update() then repaints the composite.
    m_EditNumC->Increase();
    update();
}

void CombiEditNumStd::ArrowUDC_Down()
{
    m_EditNumC->Decrease();
    update();
}

void CombiEditNumStd::Event_Open()
{
    // Resets the arrows to their fixed size before the messages are loaded.
    m_ArrowUDC->resize(ArrowsSize);
    SetLangage();
}

void CombiEditNumStd::Event_Activate()
{
    // Reloads only the field's range messages in the interface language each time the window
    // activates.
    m_EditNumC->SetLangage();
}

void CombiEditNumStd::paintEvent(QPaintEvent *)
{
    fw::PaintScope scope;
    fw::Guard([this] {
        // Without an outline, nothing is drawn and succeeded() is not called.
        if (!Outline)
            return;
        fw::Graphics g = fw::Graphics::Recorder(width(), height());
        g.ForeColor = QColor(OutlineColor);
        g.PenWidth = 1;
        g.PenHeight = 1;
        // The corner arguments are twice the margin, so a margin of 3 gives 6; the rectangle spans
        // the whole control.
        g.DrawRoundRect(0, 0, width(), height(), 2 * Margin, 2 * Margin);
        QPainter painter(this);
        g.replay(painter);
        fw::PaintScope::succeeded();
    });
}
