#include "app/Startup.h"
#include "framework/ui/Application.h"
#include "modules/sound/QtSoundLoader.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    fw::Application app(argc, argv);
    // Tests never reach a sound device: sounds load from their files as in the
    // program and stay silent, whatever the machine has.
    fw::QtSoundLoader silentSounds([] { return false; }, [] { return qint64(0); });
    const fw::ScopedOverride sounds(fw::SoundLoaderSeam, &silentSounds);
    const int result = RUN_ALL_TESTS();
    Finalise();
    return result;
}
