#pragma once

// Sets the game's texts for AppLanguage and the height of its buttons.
void SetGameTexts();
