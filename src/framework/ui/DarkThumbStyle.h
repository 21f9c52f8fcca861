#pragma once

#include <QProxyStyle>

namespace fw {

// The desktop's style for one scroll bar, with the thumb filled darker than
// the groove. Some styles (Qt's Fusion among them) draw the thumb lighter than
// the groove, in the colour of the arrows: a thumb that covers most of the
// groove then looks like the groove, and the groove's rest like a thumb at the
// other end. The widget that uses it owns it.
class DarkThumbStyle : public QProxyStyle
{
    Q_OBJECT
public:
    DarkThumbStyle() = default;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

} // namespace fw
