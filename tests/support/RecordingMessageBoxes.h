#pragma once

#include "framework/ui/MessageBox.h"

#include <deque>
#include <vector>

// Records the message boxes the program shows instead of showing them, and
// answers with scripted results (by default the first button of the box); in
// force for its lifetime.
class RecordingMessageBoxes : public fw::MessageBoxService
{
public:
    struct Box
    {
        QString text;
        int buttons;
        QString title;
        bool duringPaint; // asked for from inside a paint event
    };

    int show(const QString &text, int buttons, const QString &title) override;

    std::vector<Box> shown;
    std::deque<int> answers;

private:
    const fw::ScopedOverride<fw::MessageBoxService *> m_inForce {fw::MessageBoxServiceSeam, this};
};
