#pragma once

#include "framework/sound/Sound.h"

#include <QString>

#include <functional>
#include <optional>

namespace fw {

// The length in milliseconds of the clip in a WAV file (PCM or floating-point
// samples), rounded up; nothing when the file is missing or is no such file.
std::optional<qint64> WavDurationMs(const QString &path);

// Plays sounds through Qt Multimedia. A sound reports that it plays from Play
// until its clip's length has passed, whatever the device says (without a
// device, Qt's sound effect claims to play for ever). With no audio output at
// all, sounds stay silent and never report playing. Playing a sound that still
// plays starts it again from its beginning.
class QtSoundLoader : public SoundLoader
{
public:
    // True while the system has an audio output.
    using OutputCheck = std::function<bool()>;
    // A monotonic time in milliseconds.
    using Clock = std::function<qint64()>;

    // The system's audio outputs and a steady clock.
    QtSoundLoader();
    QtSoundLoader(OutputCheck hasOutput, Clock clock);

    // The sound in a WAV file, or nullptr when the file is missing or unreadable.
    std::unique_ptr<Sound> load(const QString &path) override;

    static bool AudioOutputAvailable();

private:
    OutputCheck m_hasOutput;
    Clock m_clock;
};

} // namespace fw
