#pragma once

#include <QString>

// The congratulation shown at the end of a game.
extern QString TxtAllCooked;
// The legend of the number-of-rabbits field of the Preferences.
extern QString TxtNumberOfRabbits;

// Sets the game's texts and the user guide's for AppLanguage (0 English,
// 1 French, 2 German; any other value keeps them as they are), then gives
// the guide's button and the Go button the standard control height.
void SetGameTexts();
