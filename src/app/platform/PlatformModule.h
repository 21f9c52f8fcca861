#pragma once

class QWidget;

// Lets window take part in full-screen mode (primary or auxiliary window).
void EnableFullScreen(QWidget *window, bool primary);
// The main window's backing scale factor.
double GetBackingScaleFactor();
