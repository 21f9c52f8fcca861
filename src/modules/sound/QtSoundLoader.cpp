/*
 * Loads WAV clips for Qt Multimedia. load measures a clip with WavDurationMs and wraps the file in
 * a QtSound that shares the loader's output check and clock. QtSound creates its QSoundEffect only
 * once an application and an audio output exist. IsPlaying compares the clock with the clip's
 * length instead of asking the effect.
 */
#include "modules/sound/QtSoundLoader.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <chrono>

namespace fw {

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class QtSound : public Sound
{
public:
    QtSound(const QString &path, qint64 durationMs, const QtSoundLoader::OutputCheck &hasOutput,
            const QtSoundLoader::Clock &clock)
        : m_url(QUrl::fromLocalFile(path))
        , m_durationMs(durationMs)
        , m_hasOutput(hasOutput)
        , m_clock(clock)
    {
        if (m_hasOutput())
            createEffect();
    }

    ~QtSound() override { delete m_effect.data(); }

    void Play() override
    {
        // The start time is cleared first, so a Play that finds no output or no effect leaves
        // IsPlaying false.
        m_startedAt.reset();
        if (!m_hasOutput())
            return;
        if (!m_effect)
            createEffect();
        if (!m_effect)
            return;
        // Stopping first makes a sound that still plays restart from its beginning.
        m_effect->stop();
        m_effect->play();
        m_startedAt = m_clock();
    }

    bool IsPlaying() const override
    {
        if (!m_startedAt || !m_effect || m_effect->status() == QSoundEffect::Error)
            return false;
        // Example: a 1500 ms clip started at 10000 reports playing until the clock reads 11499,
        // and stops reporting it at 11500.
        return m_clock() - *m_startedAt < m_durationMs;
    }

private:
    void createEffect()
    {
        // The application owns the effect, so that it goes before Qt
        // Multimedia does even when this sound outlives the application.
        if (!QCoreApplication::instance())
            return;
        m_effect = new QSoundEffect(QCoreApplication::instance());
        m_effect->setSource(m_url);
    }

    QUrl m_url;
    qint64 m_durationMs;
    QtSoundLoader::OutputCheck m_hasOutput;
    QtSoundLoader::Clock m_clock;
    QPointer<QSoundEffect> m_effect;
    std::optional<qint64> m_startedAt;
};

} // namespace

std::optional<qint64> WavDurationMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    char header[12];
    // Only a RIFF file whose form type is WAVE is read further; the RIFF size field is not used.
    if (file.read(header, 12) != 12 || qstrncmp(header, "RIFF", 4) != 0
        || qstrncmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;

    qint64 bytesPerSecond = 0;
    quint16 blockAlign = 0;
    bool haveFormat = false;
    char chunk[8];
    while (file.read(chunk, 8) == 8) {
        // Each chunk has a four-byte id and a little-endian size, and an odd size is followed by
        // one pad byte, hence the size & 1 in each seek.
        const quint32 size = le32(chunk + 4);
        if (qstrncmp(chunk, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || file.read(fmt, 16) != 16)
                return std::nullopt;
            const quint16 format = le16(fmt);
            const quint16 channels = le16(fmt + 2);
            const quint32 rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            const quint16 bits = le16(fmt + 14);
            if ((format != FormatPcm && format != FormatFloat && format != FormatExtensible)
                || channels == 0 || rate == 0 || blockAlign == 0 || bits == 0)
                return std::nullopt;
            // The rate is derived from the sample rate and block align rather than read from the
            // header's byte-rate field: 44100 Hz with 4-byte frames gives 176400.
            bytesPerSecond = qint64(rate) * blockAlign;
            haveFormat = true;
            // Skips whatever the fmt chunk holds beyond its first 16 bytes, plus any pad byte.
            if (!file.seek(file.pos() + (size - 16) + (size & 1)))
                return std::nullopt;
        } else if (qstrncmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return std::nullopt;
            // A clip cut short plays only what is there.
            const qint64 bytes = std::min<qint64>(size, file.size() - file.pos());
            // Partial frames are dropped, then the length is rounded up. At 176400 bytes per
            // second with 4-byte frames, 176401 bytes give 1000 ms and 176404 bytes give 1001 ms.
            const qint64 frames = bytes / blockAlign;
            return (frames * blockAlign * 1000 + bytesPerSecond - 1) / bytesPerSecond;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QtSoundLoader::QtSoundLoader()
    : QtSoundLoader(&QtSoundLoader::AudioOutputAvailable, &steadyMs)
{ }

QtSoundLoader::QtSoundLoader(OutputCheck hasOutput, Clock clock)
    : m_hasOutput(std::move(hasOutput))
    , m_clock(std::move(clock))
{ }

std::unique_ptr<Sound> QtSoundLoader::load(const QString &path)
{
    const std::optional<qint64> duration = WavDurationMs(path);
    if (!duration)
        return nullptr;
    return std::make_unique<QtSound>(path, *duration, m_hasOutput, m_clock);
}

bool QtSoundLoader::AudioOutputAvailable()
{
    // Without an application no output is reported, so sounds stay silent until one exists.
    return QCoreApplication::instance() && !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace fw
