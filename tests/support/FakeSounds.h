#pragma once

#include "framework/sound/Sound.h"

#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the sound device, for its lifetime: a file that exists loads
// as a sound that records its plays; whether it is playing is scripted.
class FakeSounds : public fw::SoundLoader
{
public:
    std::unique_ptr<fw::Sound> load(const QString &path) override;

    // File names of the sounds played, in order.
    QStringList played;
    int plays(const QString &fileName) const { return int(played.count(fileName)); }

    // Answers IsPlaying for a file name; by default nothing is playing.
    std::function<bool(const QString &fileName)> isPlaying;

private:
    const fw::ScopedOverride<fw::SoundLoader *> m_inForce {fw::SoundLoaderSeam, this};
};
