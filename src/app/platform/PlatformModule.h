#pragma once

#include <QString>

class QWidget;

// The full-screen presentation options: the full-screen option alone.
inline constexpr quint32 FullScreenPresentationOption = 1024;
// Window collection behaviours: primary or auxiliary full-screen window.
inline constexpr quint32 FullScreenPrimaryBehavior = 128;
inline constexpr quint32 FullScreenAuxiliaryBehavior = 256;
// The first system version with full-screen windows, as the version query gives it.
inline constexpr int FullScreenSystemVersion = 0x1070;

// The application's presentation options have been set in this run.
extern bool FullScreenPresentationSet;

// Whether the system has full-screen windows: its version query answers with
// 0x1070 or more. A system without the query gives false.
bool IsSystem107OrLater();
// Sets the application's full-screen presentation option once per run; a
// failure is dropped silently and retried by the next call.
void SetFullScreenPresentation();
// Lets window take part in full-screen mode (primary or auxiliary window);
// failures, a missing window included, are dropped silently.
void EnableFullScreen(QWidget *window, bool primary);
// The main window's backing scale factor, 1.0 when the system cannot tell.
float GetBackingScaleFactor();
// Separates groups of three characters counted from the end with one blank:
// "1234567" gives "1 234 567"; three characters or fewer come back unchanged.
QString GroupThousands(const QString &text);
