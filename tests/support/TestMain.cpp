/*
 * Picks Qt's offscreen platform unless a non-empty one is set, initialises GoogleTest, then runs
 * the tests.
 */
#include "support/TestApplication.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    return RunAllTestsInApplication(argc, argv);
}
