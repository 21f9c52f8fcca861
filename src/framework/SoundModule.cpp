/*
 * Looks once for a sound loader in a library beside the executable, through its entry function;
 * failing that, a loader that loads nothing stands in.
 */
#include "framework/SoundModule.h"

#include "framework/Sound.h"
#include "framework/SpecialFolder.h"

#include <QLibrary>

namespace fw {

namespace {

class NoSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> load(const QString &) override { return nullptr; }
};

SoundLoader &Load()
{
    QLibrary module(
        SpecialFolder::executableFolder().child(QStringLiteral(TUMBLEDRAKE_SOUND_MODULE)).path());
    const auto entry = reinterpret_cast<SoundModuleEntryFunction>(module.resolve(SoundModuleEntry));
    if (SoundLoader *loader = entry ? entry() : nullptr)
        return *loader;
    static NoSoundLoader none;
    return none;
}

} // namespace

SoundLoader &ModuleSoundLoader()
{
    // Load runs only on the first call; later calls reuse its result.
    static SoundLoader &loader = Load();
    return loader;
}

} // namespace fw
