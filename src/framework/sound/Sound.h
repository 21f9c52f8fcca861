#pragma once

#include "framework/core/Overridable.h"

#include <QString>

#include <memory>

namespace fw {

// A short sound clip.
class Sound
{
public:
    virtual ~Sound() = default;
    // Plays the clip from its beginning, also when it still plays.
    virtual void Play() = 0;
    // True from Play until the clip has played through.
    virtual bool IsPlaying() const = 0;
};

// A sound that never plays: what a missing or unreadable file gives.
std::unique_ptr<Sound> SilentSound();

// Makes sounds from files. The program plays them through Qt Multimedia
// (QtSoundLoader, in the sound module: SoundModule.h); tests put a fake in
// force.
class SoundLoader
{
public:
    virtual ~SoundLoader() = default;
    // The sound in the file, or nullptr when the file is missing or unreadable.
    virtual std::unique_ptr<Sound> load(const QString &path) = 0;
};

// The loader in force (not owned); nullptr stands for the sound module's.
extern Overridable<SoundLoader *> SoundLoaderSeam;
SoundLoader &SoundLoaderInUse();

} // namespace fw
