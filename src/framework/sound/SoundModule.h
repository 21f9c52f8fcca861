#pragma once

namespace fw {

class SoundLoader;

// Qt Multimedia and the audio libraries behind it live in a module of their
// own beside the executable, loaded when the first sound is loaded rather
// than with the program.

// The name of the function that the module exports: it returns the module's
// Qt Multimedia sound loader, which lives as long as the program.
inline constexpr char SoundModuleEntry[] = "TumbledrakeSoundLoader";
using SoundModuleEntryFunction = SoundLoader *(*)();

// The sound loader of the module beside the executable, loaded at the first
// call; when the module cannot be loaded, a loader whose every sound is
// missing, so that the program plays nothing.
SoundLoader &ModuleSoundLoader();

} // namespace fw
