/*
 * Tests reading a WAV file's length and the Qt loader that builds fw::Sound objects from files,
 * using WAV bytes built from a WavShape and written into temporary folders. WavDurationMs is
 * checked against well-formed, cut-short and refused layouts. The loader's sounds get an injected
 * output check and clock, so IsPlaying can be stepped to the millisecond. The last two tests act
 * only in a fresh process, as the loader in use is chosen once per process, and they steer that
 * choice through SoundLoaderSeam and the executable folder's path seam.
 */
#include "framework/sound/Sound.h"
#include "framework/io/SpecialFolder.h"
#include "modules/sound/QtSoundLoader.h"
#include "support/FreshProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Describes a 16-bit PCM WAV to build; the defaults give mono at 44100 Hz with 4410 frames, which
// is 100 ms.
struct WavShape
{
    quint16 format = 1;
    quint16 channels = 1;
    quint32 rate = 44100;
    quint32 frames = 4410;
    quint32 framesWritten = 4410; // fewer than frames: the file is cut short
    bool listChunkFirst = false; // an odd-sized chunk before the format
    bool dataFirst = false;
};

void append16(QByteArray &out, quint16 v)
{
    char b[2];
    // WAV fields are little-endian whatever the host's byte order.
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void append32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Qt Multimedia loads a sound's samples on a thread of its own: a test that
// plays a sound waits for the loading to end, so that none is cut off by the
// end of the test program.
void WaitForSoundsToLoad()
{
    // Only effects that are children of the application are found; each gets up to 2000 ms to
    // leave Loading, and a timeout is ignored.
    for (QSoundEffect *effect : QCoreApplication::instance()->findChildren<QSoundEffect *>()) {
        static_cast<void>(
            QTest::qWaitFor([effect] { return effect->status() != QSoundEffect::Loading; }, 2000));
    }
}

QByteArray wav(const WavShape &shape)
{
    // Bytes per frame at two bytes per sample, e.g. 4 for stereo; the byte rate and data length
    // derive from it.
    const quint16 block = quint16(shape.channels * 2);
    QByteArray fmt("fmt ");
    append32(fmt, 16);
    append16(fmt, shape.format);
    append16(fmt, shape.channels);
    append32(fmt, shape.rate);
    // Byte rate, e.g. 44100 * 2 = 88200 for the default mono.
    append32(fmt, shape.rate * block);
    append16(fmt, block);
    // 16 bits per sample, matching the two bytes per sample in block.
    append16(fmt, 16);
    QByteArray data("data");
    // The declared data length follows frames while only framesWritten frames are written, so a
    // short file declares more than it holds.
    append32(data, shape.frames * block);
    data.append(QByteArray(int(shape.framesWritten * block), '\x10'));
    QByteArray body("WAVE");
    if (shape.listChunkFirst) {
        body.append("LIST");
        // A chunk of odd size 3 is followed by a pad byte, so a reader that ignores padding lands
        // one byte off at the format chunk.
        append32(body, 3);
        body.append("abc\0", 4); // three bytes and the pad byte
    }
    body.append(shape.dataFirst ? data + fmt : fmt + data);
    QByteArray out("RIFF");
    // The RIFF size counts everything after the size field, starting at WAVE.
    append32(out, quint32(body.size()));
    return out + body;
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(WavDuration, ReadsTheLengthFromTheHeaderAndRefusesWhatItCannotPlay)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        std::optional<qint64> ms;
    };
    // Lengths round up to whole milliseconds: 1 frame at 44100 Hz is about 0.023 ms and reads as
    // 1. A file declaring 44100 frames but holding 4410 gives 100, the length of what is present.
    const Case cases[] = {
        {"mono, 4410 frames at 44100 Hz", wav({}), 100},
        {"stereo, one second at 22050 Hz",
         wav({.channels = 2, .rate = 22050, .frames = 22050, .framesWritten = 22050}), 1000},
        {"one frame rounds up", wav({.frames = 1, .framesWritten = 1}), 1},
        {"a chunk before the format is skipped", wav({.listChunkFirst = true}), 100},
        {"a file cut short plays what is there", wav({.frames = 44100, .framesWritten = 4410}),
         100},
        {"compressed samples", wav({.format = 2}), std::nullopt},
        {"data before the format", wav({.dataFirst = true}), std::nullopt},
        {"no RIFF header", QByteArray("RIFX") + wav({}).mid(4), std::nullopt},
        {"empty file", QByteArray(), std::nullopt},
    };
    QTemporaryDir dir;
    for (const Case &c : cases)
        EXPECT_EQ(fw::WavDurationMs(write(dir, "clip.wav", c.bytes)), c.ms) << c.what;
    EXPECT_EQ(fw::WavDurationMs(dir.filePath("missing.wav")), std::nullopt);
}

TEST(QtSound, MissingOrUnreadableFilesGiveNoSound)
{
    QTemporaryDir dir;
    fw::QtSoundLoader loader;
    EXPECT_EQ(loader.load(dir.filePath("missing.wav")), nullptr);
    EXPECT_EQ(loader.load(write(dir, "noise.wav", "not a sound at all")), nullptr);
}

// Qt's own sound effect runs here without an audio device; the sound's answer
// comes from its length and the clock.
TEST(QtSound, PlaysForTheClipsLengthAndRestartsWhenPlayedAgain)
{
    QTemporaryDir dir;
    // 8820 frames at 44100 Hz last 200 ms.
    const QString path = write(dir, "tick.wav", wav({.frames = 8820, .framesWritten = 8820}));
    qint64 now = 5000;
    bool output = true;
    // The output check and the clock read captured variables by reference, so the test can change
    // them between calls.
    fw::QtSoundLoader loader([&] { return output; }, [&] { return now; });
    const std::unique_ptr<fw::Sound> sound = loader.load(path);
    ASSERT_NE(sound, nullptr);

    EXPECT_FALSE(sound->IsPlaying()) << "not before Play";
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    now += 199;
    EXPECT_TRUE(sound->IsPlaying()) << "the clip lasts 200 ms";
    // At exactly 200 ms after Play the sound is over, so the end of the span is exclusive.
    now += 1;
    EXPECT_FALSE(sound->IsPlaying()) << "over once its length has passed";

    // Playing again at 150 ms restarts the 200 ms span: 300 ms after the first Play it still
    // plays, and at 350 ms, 200 after the restart, it has stopped.
    sound->Play();
    now += 150;
    sound->Play();
    now += 150;
    EXPECT_TRUE(sound->IsPlaying()) << "the second Play started it again";
    now += 50;
    EXPECT_FALSE(sound->IsPlaying());

    sound->Play();
    // A Play made while output is off leaves the sound not playing, even one that was just
    // started.
    output = false;
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying()) << "no output left: silent";
    WaitForSoundsToLoad();
}

TEST(QtSound, WithoutAudioOutputSoundsAreSilent)
{
    QTemporaryDir dir;
    const QString path = write(dir, "applause.wav", wav({}));
    fw::QtSoundLoader loader([] { return false; }, [] { return qint64(0); });
    const std::unique_ptr<fw::Sound> sound = loader.load(path);
    ASSERT_NE(sound, nullptr);
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST(QtSound, OnTheRealClockThePlayEndsAfterTheClip)
{
    QTemporaryDir dir;
    // 2205 frames at 44100 Hz is 50 ms, well inside the 300 ms wait.
    const QString path = write(dir, "tick.wav", wav({.frames = 2205, .framesWritten = 2205}));
    fw::QtSoundLoader withOutput([] { return true; },
                                 [] {
                                     // A millisecond count from the steady clock, which only moves
                                     // forward.
                                     return qint64(
                                         std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
                                 });
    const std::unique_ptr<fw::Sound> sound = withOutput.load(path);
    ASSERT_NE(sound, nullptr);
    sound->Play();
    QTest::qWait(300);
    EXPECT_FALSE(sound->IsPlaying()) << "a 50 ms clip, 300 ms later";
}

// The program's loader is Qt Multimedia's, from the sound module beside the
// executable, loaded once at the first sound (so once per process).
TEST(SoundLoader, QtMultimediaFromTheSoundModuleIsTheDefault)
{
    if (!InFreshProcess())
        return;
    QTemporaryDir dir;
    const QString path = write(dir, "tick.wav", wav({}));
    // With the seam cleared, SoundLoaderInUse makes its own loader instead of taking a test's; the
    // executable path points it at the built module.
    const fw::ScopedOverride soundModule(fw::SoundLoaderSeam, nullptr);
    const fw::ScopedOverride builtModule(fw::SpecialFolder::PathSeam(fw::SpecialFolder::Executable),
                                         TUMBLEDRAKE_BINARY_DIR);

    fw::SoundLoader &loader = fw::SoundLoaderInUse();
    // A second call gives the same object, as the loader is made only once.
    EXPECT_EQ(&fw::SoundLoaderInUse(), &loader);
    EXPECT_NE(loader.load(path), nullptr);
    EXPECT_EQ(loader.load(dir.filePath("missing.wav")), nullptr);
    WaitForSoundsToLoad();
}

// Without the module every sound is missing: the game stays silent.
TEST(SoundLoader, WithoutTheSoundModuleEverySoundIsMissing)
{
    if (!InFreshProcess())
        return;
    QTemporaryDir dir;
    const QString path = write(dir, "tick.wav", wav({}));
    const fw::ScopedOverride soundModule(fw::SoundLoaderSeam, nullptr);
    // The executable folder here holds only the WAV file, so the module cannot be found there.
    const fw::ScopedOverride noModule(fw::SpecialFolder::PathSeam(fw::SpecialFolder::Executable),
                                      dir.path());

    EXPECT_EQ(fw::SoundLoaderInUse().load(path), nullptr);
}
