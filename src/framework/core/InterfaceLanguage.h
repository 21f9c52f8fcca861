#pragma once

// The interface language: 0 English, 1 French, 2 German. Nothing checks the
// range: every text setter changes nothing for any other value.
extern int AppLanguage;

// The texts of a text setter for AppLanguage, among its English, French and
// German ones; nullptr for a language that has none.
template<class Texts>
const Texts *TextsForLanguage(const Texts &english, const Texts &french, const Texts &german)
{
    switch (AppLanguage) {
    case 0:
        return &english;
    case 1:
        return &french;
    case 2:
        return &german;
    default:
        return nullptr;
    }
}
