#pragma once

#include <QStringList>

class QWidget;

// Checks of what a user sees in a window, from the style's own measures and
// the controls' fonts.

// Each visible text whose ink its control cannot show whole ("name: text"): a
// label's text, a button's or box's caption, every row of a pop-up; and each
// visible control that reaches beyond the control or window holding it
// ("name: cut").
QStringList ClippedTexts(const QWidget *window);

// Each pair of visible controls of one parent whose inked parts overlap
// ("first/second"): a label's text where it is drawn, any other control whole.
QStringList Overlaps(const QWidget *window);
