#include "framework/sound/Sound.h"

#include "framework/sound/SoundModule.h"

namespace fw {

namespace {

class Silent : public Sound
{
public:
    void Play() override { }
    bool IsPlaying() const override { return false; }
};

SoundLoader *g_loader = nullptr;

} // namespace

std::unique_ptr<Sound> SilentSound()
{
    return std::make_unique<Silent>();
}

void SetSoundLoader(SoundLoader *loader)
{
    g_loader = loader;
}

SoundLoader &SoundLoaderInUse()
{
    return g_loader ? *g_loader : ModuleSoundLoader();
}

} // namespace fw
