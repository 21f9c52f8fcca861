#pragma once

#include "support/RecordingMessageBoxes.h"

#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class App;

// Writes an opaque picture of the given size (PNG or JPEG after the name).
void WriteTestPicture(const QString &path, int width, int height);

// A test with a private world: preferences and desktop folders in a temporary
// folder, a fixed available screen area, recorded message boxes, and the
// windows and application object destroyed at the end.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up steps up to the event loop.
    App &startApp();
    // startApp, then the application's Open event.
    App &openApp();

    // Points the pictures and sounds at a folder of this test's own, holding
    // a first rabbit picture 293 pixels wide.
    QString useTestResources();

    QString prefsFolder() const;

    QTemporaryDir temp;
    RecordingMessageBoxes boxes;
    QRect available {0, 0, 1440, 900};
};
