/*
 * Runs every test inside one application with a silent sound loader swapped in, then finalises the
 * modules.
 */
#include "support/TestApplication.h"

#include "app/Startup.h"
#include "framework/ui/Application.h"
#include "modules/sound/QtSoundLoader.h"

#include <gtest/gtest.h>

int RunAllTestsInApplication(int &argc, char **argv)
{
    fw::Application app(argc, argv);
    // Tests never reach a sound device.
    fw::QtSoundLoader silentSounds([] { return false; }, [] { return qint64(0); });
    // The override lasts until the function returns, so Finalise still runs with the silent loader
    // in place.
    const fw::ScopedOverride sounds(fw::SoundLoaderSeam, &silentSounds);
    const int result = RUN_ALL_TESTS();
    Finalise();
    return result;
}
