#pragma once

class QPushButton;
class QWidget;

namespace fw {

// Makes button the default button of window: Return and Enter press it
// whichever control has the focus. A dialog has this of its own; a plain
// window needs it given.
void SetDefaultButton(QWidget *window, QPushButton *button);

} // namespace fw
