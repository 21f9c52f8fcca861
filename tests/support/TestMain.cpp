#include "app/Startup.h"
#include "framework/Application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    fw::Application app(argc, argv);
    const int result = RUN_ALL_TESTS();
    Finalise();
    return result;
}
