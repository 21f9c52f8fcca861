#pragma once

#include "framework/ui/WindowEvents.h"

#include <QRgb>
#include <QString>
#include <QWidget>

class QLabel;
class TFont;

// A label that sizes itself to its text: setting the text measures it in the
// label's font, makes the label one line high and as wide as the text (a bold
// text 0.3 lines wider) and the control as large as the label plus a margin
// on every side. The style setters change the look only; the size follows at
// the next SetText.
class STText : public QWidget, public fw::WindowEvents
{
    Q_OBJECT
public:
    explicit STText(QWidget *parent = nullptr);

    // The inner label.
    QLabel *ST() const { return m_ST; }

    void SetText(const QString &text);
    // Takes the font's settings, then the text, and measures.
    void SetText(const QString &text, const TFont &font);
    // Changes the text without measuring.
    void ReSetText(const QString &text);
    void SetTextFont(const QString &name);
    void SetTextFont(const TFont &font);
    void SetTextSize(int size);
    void SetTextColor(QRgb colour);
    // The distance between the label and each edge; nothing moves until SetText.
    void SetTextMargin(int margin);
    void SetTextBold(bool bold);
    void SetTextItalic(bool italic);
    void SetTextUnderline(bool underline);
    // 0 left, 1 centred, 2 right.
    void SetTextAlign(int alignment);
    // Has no effect: the label is drawn on its container's background.
    void SetTextTransparent(bool transparent);

    // The component's version self-check.
    void CheckVersion() const;

    // Events
    void ST_Open();
    void Event_Open() override;

private:
    void SetSTWhidth();
    void Resize();
    void SizeAroundLabel();

    QLabel *m_ST;
    int Margin = 1;
};
