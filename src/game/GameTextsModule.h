#pragma once

#include <QString>

class DlgInfos;

// The congratulation shown at the end of a game.
extern QString TxtAllCooked;
// The legend of the number-of-rabbits field of the Preferences.
extern QString TxtNumberOfRabbits;

// Sets the game's texts and, when the guide exists, the user guide's for
// AppLanguage (0 English, 1 French, 2 German; any other value keeps them as
// they are), then gives the guide's button and the Go button the standard
// control height.
void SetGameTexts();
// The user guide's title, text and button caption in the last language
// SetGameTexts applied that had texts, and its button at the standard control
// height; nothing before the first SetGameTexts.
void ApplyDlgInfosTexts(DlgInfos &guide);
