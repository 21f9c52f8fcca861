/*
 * Gives a plain window a default button by adding window-wide shortcuts that click it.
 */
#include "framework/ui/DefaultButton.h"

#include <QPushButton>
#include <QShortcut>

namespace fw {

void SetDefaultButton(QWidget *window, QPushButton *button)
{
    button->setDefault(true);
    // Return is the main keyboard's key and Enter the keypad's; each gets its own shortcut, owned
    // by the window.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

} // namespace fw
