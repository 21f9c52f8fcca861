/*
 * Loads the sound module once and keeps its loader. When the module cannot be loaded, it keeps
 * instead a loader that returns nullptr for every file.
 */
#include "framework/sound/SoundModule.h"

#include "framework/io/ModuleBeside.h"
#include "framework/sound/Sound.h"

namespace fw {

namespace {

class NoSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> load(const QString &) override { return nullptr; }
};

SoundLoader &Load()
{
    const auto entry = ModuleEntry<SoundModuleEntryFunction>(
        QStringLiteral(TUMBLEDRAKE_SOUND_MODULE), SoundModuleEntry);
    if (SoundLoader *loader = entry ? entry() : nullptr)
        return *loader;
    static NoSoundLoader none;
    return none;
}

} // namespace

SoundLoader &ModuleSoundLoader()
{
    // The static is initialized once, at the first call, so a failed load is never retried.
    static SoundLoader &loader = Load();
    return loader;
}

} // namespace fw
