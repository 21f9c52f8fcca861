// The sound module: Qt Multimedia's sound loader, handed to the program
// through the module's one entry point (framework/sound/SoundModule.h).
#include "framework/sound/SoundModule.h"
#include "modules/sound/QtSoundLoader.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT fw::SoundLoader *TumbledrakeSoundLoader()
{
    static fw::QtSoundLoader loader;
    return &loader;
}
