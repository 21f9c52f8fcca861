#pragma once

// The program's way from start to end.

// Everything before the event loop: the document file type, the program's
// icon, the application object with its menu bar and menu handlers.
void StartupSteps();
// Creates the main window (hidden) as the application's default window.
void CreateDefaultWindow();
// Runs the start-up steps, the Open event and the event loop; returns the
// event loop's exit code once the program has quit.
int RunApplication();
// Destroys every window, then the application object.
void Finalise();
