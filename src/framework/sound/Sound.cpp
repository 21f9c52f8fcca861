/*
 * Provides the silent sound and picks the loader in force: the loader set in the seam, or else the
 * sound module's.
 */
#include "framework/sound/Sound.h"

#include "framework/sound/SoundModule.h"

namespace fw {

Overridable<SoundLoader *> SoundLoaderSeam;

namespace {

class Silent : public Sound
{
public:
    void Play() override { }
    bool IsPlaying() const override { return false; }
};

} // namespace

std::unique_ptr<Sound> SilentSound()
{
    return std::make_unique<Silent>();
}

SoundLoader &SoundLoaderInUse()
{
    SoundLoader *loader = SoundLoaderSeam.get();
    // The sound module is loaded only when the seam holds no loader.
    return loader ? *loader : ModuleSoundLoader();
}

} // namespace fw
