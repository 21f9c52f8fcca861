#pragma once

#include "controls/CombiArrangement.h"
#include "framework/ui/WindowEvents.h"

#include <QRgb>
#include <QString>
#include <QWidget>

class CEditNum;
class STText;
class TFont;

namespace fw {
class UpDownArrows;
}

// A control for entering a number: a legend, a numeric field and up/down
// arrows, arranged together by Resize (the legend above, left of, right of or
// below the field, the arrows on either side of it) with a margin and an
// optional rounded outline. Value, limits, step, language and text styles
// pass on to the field and the legend; the arrows step the value; the field's
// ValueChanged comes out as CValueChanged and its RangeMessageClosed as
// CRangeMessageClosed. Only Resize moves the parts.
class CombiEditNumStd : public QWidget, public fw::WindowEvents
{
    Q_OBJECT
public:
    explicit CombiEditNumStd(QWidget *parent = nullptr);

    // Where the legend stands (LegendPlace) and, legend above or below, on
    // which side of the field the arrows stand (ArrowsSide); they take effect
    // at the next Resize.
    int DispoLeg = LegendAbove;
    int DispoArrow = ArrowsRight;

    // Parts
    CEditNum *EditNumC() const { return m_EditNumC; }
    STText *STTextC() const { return m_STTextC; }
    fw::UpDownArrows *ArrowUDC() const { return m_ArrowUDC; }

    // Arranges and shows the parts: the field's text width pixels wide, margin
    // pixels around everything, and a rounded outline in colour.
    void Resize(int margin, int width, QRgb colour);
    // The same without an outline.
    void Resize(int margin, int width);

    // Passed on to the field.
    void SetValue(int value);
    void SetValue(double value);
    // Real mode with value; later real values are written in format.
    void SetValue(double value, const QString &format);
    void SetMaxValue(int value);
    void SetMaxValue(double value);
    void SetMinValue(int value);
    void SetMinValue(double value);
    void SetStep(double step);
    void SetStep(int step);
    double GetValue() const;
    void SetLangage();
    // Passed on to the legend, which measures it anew.
    void SetText(const QString &text);

    // Text style of the field alone, or of the field and the legend.
    void SetTextColor(QRgb colour);
    void SetTextFont(const QString &name);
    void SetTextSize(int size);
    void SetTextBold(bool bold);
    void SetTextItalic(bool italic);
    void SetTextUnderline(bool underline);
    void SetTextFont(const TFont &font);
    void SetTextColor(QRgb field, QRgb legend);
    void SetTextFont(const QString &field, const QString &legend);
    void SetTextSize(int field, int legend);
    void SetTextBold(bool field, bool legend);
    void SetTextItalic(bool field, bool legend);
    void SetTextUnderline(bool field, bool legend);
    void SetTextFont(const TFont &field, const TFont &legend);
    void SetTextTransparent(bool transparent);

    // The component's version self-check.
    void CheckVersion() const;

    // Events
    void EditNumC_ValueChanged(double value);
    void ArrowUDC_Up();
    void ArrowUDC_Down();
    void Event_Open() override;
    void Event_Activate() override;

signals:
    void CValueChanged(double value);
    void CRangeMessageClosed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Arrange(int margin, int fieldMargin, int width, bool outline, QRgb colour);
    void Dispose();

    CEditNum *m_EditNumC;
    STText *m_STTextC;
    fw::UpDownArrows *m_ArrowUDC;

    bool Outline = false;
    int Margin = 0;
    QRgb OutlineColor = DefaultOutlineColor;

    static constexpr QRgb DefaultOutlineColor = 0x7F7F7F;
};
