#pragma once

#include "framework/graphics/TextMeasurer.h"
#include "support/RecordingBeeps.h"
#include "support/RecordingMessageBoxes.h"

#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

// Measures every font alike, for its lifetime: a fixed line height and a
// fixed width per character.
class FixedTextMeasurer : public fw::TextMeasurer
{
public:
    static constexpr int LineHeight = 16;
    static constexpr int CharWidth = 10;

    int TextHeight(const QFont &) const override { return LineHeight; }
    double StringWidth(const QFont &, const QString &text) const override
    {
        return double(text.size()) * CharWidth;
    }

private:
    const fw::ScopedOverride<const fw::TextMeasurer *> m_inForce {fw::TextMeasurerSeam, this};
};

// A window to hold the control under test, with recorded message boxes and
// beeps, fixed text sizes, and English as the interface language and as the
// locale that numbers are written in.
class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Raises Open on the window and its controls.
    void open();
    // Shows the window and makes it the active one, which raises Activate.
    void showActive();

    const QLocale savedLocale;
    RecordingMessageBoxes boxes;
    RecordingBeeps beeps;
    FixedTextMeasurer measurer;
    QWidget window;
};
