/*
 * Loads a FakeSound for any path that names an existing regular file, known only by its file name.
 * Each sound adds its plays to its FakeSounds and asks it whether it is playing, so the sound must
 * not outlive its FakeSounds.
 */
#include "support/FakeSounds.h"

#include <QFileInfo>

namespace {

class FakeSound : public fw::Sound
{
public:
    FakeSound(FakeSounds &owner, QString name)
        : m_owner(owner)
        , m_name(std::move(name))
    { }
    void Play() override { m_owner.played.append(m_name); }
    // An unset isPlaying callback makes every sound report that it is not playing.
    bool IsPlaying() const override { return m_owner.isPlaying && m_owner.isPlaying(m_name); }

private:
    FakeSounds &m_owner;
    QString m_name;
};

} // namespace

std::unique_ptr<fw::Sound> FakeSounds::load(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return nullptr;
    return std::make_unique<FakeSound>(*this, file.fileName());
}
