#pragma once

#include "app/texts/AutoLangModule.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Screens.h"
#include "game/Resources.h"
#include "support/RecordingMessageBoxes.h"

#include <QColor>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

class App;

// Writes an opaque picture of the given size (PNG or JPEG after the name).
void WriteTestPicture(const QString &path, int width, int height);

// Writes a PNG picture of the given size: a transparent margin of an eighth
// of each side around an opaque body of the given colour.
void WriteBodyPicture(const QString &path, int width, int height, QRgb body);

// The colours of the game pictures that useGameResources writes: the live
// rabbit and the pot of each kind (1 to 3).
QRgb LiveRabbitColour(int kind);
QRgb PotColour(int kind);

// A test with a private world: preferences, desktop, pictures and sounds
// folders and the executable's folder in a temporary folder, a fixed
// available screen area, English as the system's language whatever the
// environment says, recorded message boxes, and the windows and application
// object destroyed at the end.
class AppFixture : public ::testing::Test
{
protected:
    explicit AppFixture(QRect area = QRect(0, 0, 1440, 900));

    void SetUp() override;
    void TearDown() override;

    // Runs the start-up steps up to the event loop.
    App &startApp();
    // startApp, then the application's Open event.
    App &openApp();

    // Points the pictures and sounds at folder (until the next call).
    void useResources(const QString &folder);
    // Fills the pictures and sounds folder of this test's own, which holds
    // nothing until then, with a first rabbit picture 293 pixels wide.
    QString useTestResources();
    // useTestResources, plus every rabbit and pot picture at its own size
    // (see LiveRabbitColour, PotColour), the crosshair, the other pictures,
    // and the two sound files.
    QString useGameResources();

    QString prefsFolder() const;

    // The folder of the running executable as the program sees it; SetUp
    // lays out the software-update framework's folder in it, with a feed
    // address on which nothing answers, and puts the built network module
    // beside it (as a link).
    QString executableFolder() const;
    QString networkModulePath() const;
    // Writes the framework folder's configuration with this feed address.
    void layOutUpdaterFolder(const QString &feedURL);

    QTemporaryDir temp;
    RecordingMessageBoxes boxes;
    // The main screen's available area.
    const QRect available;

private:
    const fw::ScopedOverride<std::optional<QRect>> m_screen;
    const fw::ScopedOverride<std::optional<QStringList>> m_systemLanguages {SystemLanguagesSeam,
                                                                            QStringList {"en"}};
    const fw::ScopedOverride<std::optional<QString>> m_preferences {
        fw::SpecialFolder::PathSeam(fw::SpecialFolder::Preferences), prefsFolder()};
    const fw::ScopedOverride<std::optional<QString>> m_desktop {
        fw::SpecialFolder::PathSeam(fw::SpecialFolder::Desktop), temp.path() + "/Desktop"};
    const fw::ScopedOverride<std::optional<QString>> m_executable {
        fw::SpecialFolder::PathSeam(fw::SpecialFolder::Executable), executableFolder()};
    std::optional<fw::ScopedOverride<std::optional<QString>>> m_resources {
        std::in_place, ResourcesFolderSeam, temp.path() + "/Resources"};
};
