/*
 * Supplies a do-nothing sound and holds the one loader set by SetSoundLoader; SoundLoaderInUse
 * hands it out, or a loader that loads nothing.
 */
#include "framework/Sound.h"

namespace fw {

namespace {

class Silent : public Sound
{
public:
    void Play() override { }
    bool IsPlaying() const override { return false; }
};

class NoDevice : public SoundLoader
{
public:
    std::unique_ptr<Sound> load(const QString &) override { return nullptr; }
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
    static NoDevice fallback;
    // Setting a null loader brings the fallback back.
    return g_loader ? *g_loader : fallback;
}

} // namespace fw
