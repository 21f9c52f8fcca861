/*
 * Checks the game's built pictures and sounds and the accessors that load them: names, sizes and
 * formats, the double-size renders, colour and symmetry rules, how found and missing resources are
 * cached, whether the synthesized sounds rebuild identically, and the order in which the resources
 * folder is chosen. Before each test the fixture points ResourcesFolderSeam at the build's
 * resources folder, and after it the fixture clears the resource caches. useFolder repoints the
 * folder mid-test. readWav parses a sound's header by itself, so the files are checked apart from
 * the code that plays them.
 */
#include "game/Resources.h"
#include "framework/io/SpecialFolder.h"
#include "support/FakeSounds.h"
#include "support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Folder of the resources the build produced, fixed at compile time. Tests read the files here
// directly and compare them with what the accessors return.
const QString Built = QStringLiteral(TUMBLEDRAKE_BUILT_RESOURCES);

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override { useFolder(Built); }
    void TearDown() override { ResetResourceCaches(); }

    void useFolder(const QString &folder)
    {
        // The old override goes before the new one is made, so only one is ever in place. The
        // caches are cleared next because accessors keep what they found, as the look-again test
        // shows.
        m_folder.reset();
        m_folder.emplace(ResourcesFolderSeam, folder);
        ResetResourceCaches();
    }

    static void copyFromBuild(const QString &name, const QString &folder)
    {
        // QFile::copy refuses to overwrite an existing file, so copying the same name twice into
        // one folder fails this assertion. The name is printed on failure.
        ASSERT_TRUE(QFile::copy(Built + '/' + name, folder + '/' + name)) << qPrintable(name);
    }

    // Optional so a test can swap the folder, or drop the override entirely and let the normal
    // lookup decide, as the folder-order test does.
    std::optional<fw::ScopedOverride<std::optional<QString>>> m_folder;
};

struct WavFormat
{
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    double seconds = 0;
};

// Reads the plain 44-byte header the synthesizer writes.
std::optional<WavFormat> readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only a 44-byte header with RIFF, WAVE, a fmt chunk and a data chunk straight after it is
    // accepted. A file with any extra chunk in between is rejected.
    const QByteArray h = file.read(44);
    if (h.size() != 44 || !h.startsWith("RIFF") || h.mid(8, 8) != "WAVEfmt "
        || h.mid(36, 4) != "data")
        return std::nullopt;
    WavFormat wav;
    // The fields sit at the standard WAV offsets and are read as little-endian whatever the host's
    // byte order.
    wav.format = qFromLittleEndian<quint16>(h.constData() + 20);
    wav.channels = qFromLittleEndian<quint16>(h.constData() + 22);
    wav.rate = qFromLittleEndian<quint32>(h.constData() + 24);
    wav.bits = qFromLittleEndian<quint16>(h.constData() + 34);
    const quint32 bytes = qFromLittleEndian<quint32>(h.constData() + 40);
    // The file must end exactly where the data chunk says, so a truncated or padded file fails. A
    // zero channel count or rate is rejected before it reaches the division below.
    if (file.size() != 44 + qint64(bytes) || wav.channels == 0 || wav.rate == 0)
        return std::nullopt;
    // Length is data bytes over bytes per second. At 44100 Hz, one channel and 16 bits, a second
    // takes 88200 bytes, so 22050 data bytes give 0.25 s.
    wav.seconds = double(bytes) / (wav.rate * wav.channels * (wav.bits / 8));
    return wav;
}

using PictureAccessor = const QImage *(*)();

const QImage *const *rabbitPictures()
{
    // Static storage, so the returned pointer outlives the call. Every call refills it, so the
    // entries reflect the current caches and folder.
    static const QImage *pictures[6];
    pictures[0] = Lapin_AA_293x293();
    pictures[1] = Lapin_A_Marmite_293x416();
    pictures[2] = Lapin_BB_293x211();
    pictures[3] = Lapin_B_Marmie_293x372();
    pictures[4] = Lapin_CC_293x283();
    pictures[5] = Lapin_C_Marmite_293x429();
    return pictures;
}

} // namespace

TEST_F(ResourcesTest, TheTwelveFilesHaveTheirNamesSizesAndFormats)
{
    struct Picture
    {
        const char *name;
        PictureAccessor accessor;
        QSize size;
    };
    const Picture pictures[] = {
        {"A Dog.jpg", ADog, {500, 162}},
        {"Viseur_64x64.png", Viseur_64x64, {64, 64}},
        {"SuperWomenMan.jpg", SuperWomenMan, {267, 164}},
        {"Lapin-AA_293x293.png", Lapin_AA_293x293, {293, 293}},
        {"Lapin_A_Marmite_293x416.png", Lapin_A_Marmite_293x416, {293, 416}},
        {"Lapin-BB_293x211.png", Lapin_BB_293x211, {293, 211}},
        {"Lapin_B_Marmie_293x372.png", Lapin_B_Marmie_293x372, {293, 372}},
        {"Lapin-CC_293x283.png", Lapin_CC_293x283, {293, 283}},
        {"Lapin_C_Marmite_293x429.png", Lapin_C_Marmite_293x429, {293, 429}},
        {"Icon128.jpg", Icon128, {128, 128}},
    };
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.name);
        const QImage *picture = p.accessor();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), p.size);
        const bool png = QString::fromLatin1(p.name).endsWith(QLatin1String(".png"));
        // The expected format comes from the name, but QImageReader::format reads the file's
        // content, so a PNG saved under a .jpg name would fail.
        EXPECT_EQ(QImageReader(Built + '/' + p.name).format(), png ? "png" : "jpeg");
        // Ties transparency to format: every PNG must carry alpha and every JPEG must have none.
        EXPECT_EQ(picture->hasAlphaChannel(), png);
        if (png) {
            EXPECT_EQ(qAlpha(picture->pixel(0, 0)), 0) << "transparent around the figure";
        }
    }

    struct Sound
    {
        const char *name;
        double minSeconds;
        double maxSeconds;
    };
    const Sound sounds[] = {
        {"tictacshutup.wav", 0.1, 0.5},
        {"applause.wav", 2.0, 3.0},
    };
    for (const Sound &s : sounds) {
        SCOPED_TRACE(s.name);
        const std::optional<WavFormat> wav = readWav(Built + '/' + s.name);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->format, 1) << "PCM";
        EXPECT_EQ(wav->bits, 16);
        EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
        EXPECT_EQ(wav->rate, 44100u);
        EXPECT_GE(wav->seconds, s.minSeconds);
        EXPECT_LT(wav->seconds, s.maxSeconds);
    }

    // Created before the calls so the plays are recorded. The list comparison also checks their
    // order.
    FakeSounds fake;
    tictacshutup().Play();
    applause().Play();
    EXPECT_EQ(fake.played, QStringList({"tictacshutup.wav", "applause.wav"}));
}

// The renders at twice the size: PNG files beside the pictures, of twice their
// size and drawn at their size, showing the same drawing as opaquely.
TEST_F(ResourcesTest, FixedSizePicturesHaveARenderAtTwiceTheirSize)
{
    const struct
    {
        const char *name;
        PictureAccessor accessor;
        PictureAccessor single;
    } doubles[] = {
        {"SuperWomenMan@2x.png", SuperWomenMan_2x, SuperWomenMan},
        {"Icon128@2x.png", Icon128_2x, Icon128},
    };
    for (const auto &d : doubles) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(QImageReader(Built + '/' + d.name).format(), "png");
        const QImage *picture = d.accessor();
        const QImage *single = d.single();
        ASSERT_TRUE(picture && single);
        // Twice the pixels at a device pixel ratio of 2, so the render covers the same logical
        // size as the single picture.
        EXPECT_EQ(picture->size(), single->size() * 2);
        EXPECT_EQ(picture->devicePixelRatio(), 2.0);
        EXPECT_EQ(picture->deviceIndependentSize(), QSizeF(single->size()));
        // Smooth downscaling back to the single size makes a pixel-by-pixel comparison possible.
        const QImage reduced
            = picture->scaled(single->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 difference = 0;
        int seeThrough = 0;
        for (int y = 0; y < single->height(); ++y) {
            for (int x = 0; x < single->width(); ++x) {
                const QRgb a = reduced.pixel(x, y);
                const QRgb b = single->pixel(x, y);
                seeThrough += qAlpha(a) < 255;
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                              + std::abs(qBlue(a) - qBlue(b));
            }
        }
        EXPECT_EQ(seeThrough, 0) << "opaque, as the JPEG picture is";
        // The mean absolute difference per colour channel must stay under 8. For the 128 by 128
        // icon that is 49152 channel values, so the summed difference must stay below 393216.
        EXPECT_LT(double(difference) / (3.0 * single->width() * single->height()), 8.0)
            << "the same drawing";
    }
}

TEST_F(ResourcesTest, RabbitsAndPotsHaveNoGreenTheBoardWouldSwallow)
{
    const QImage *const *pictures = rabbitPictures();
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(pictures[i], nullptr);
        int greenish = 0;
        for (int y = 0; y < pictures[i]->height(); ++y) {
            for (int x = 0; x < pictures[i]->width(); ++x) {
                const QRgb c = pictures[i]->pixel(x, y);
                // Counts pixels more than about a quarter opaque whose green beats both red and
                // blue by more than 24. A colour of 100, 140, 110 counts, while 100, 120, 110 does
                // not.
                if (qAlpha(c) > 64 && qGreen(c) > qRed(c) + 24 && qGreen(c) > qBlue(c) + 24)
                    ++greenish;
            }
        }
        EXPECT_EQ(greenish, 0) << "picture " << i;
    }
}

TEST_F(ResourcesTest, TheCrosshairIsCentredOnItsHotSpot)
{
    const QImage *cross = Viseur_64x64();
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(qAlpha(cross->pixel(32, 32)), 255);
    // Row and column 32 cross at the hot spot. d stops at 31 so that 32 + d stays inside the
    // 64-pixel width, and mirrored alphas may differ by up to 8.
    for (int d = 1; d <= 31; ++d) {
        EXPECT_NEAR(qAlpha(cross->pixel(32 + d, 32)), qAlpha(cross->pixel(32 - d, 32)), 8) << d;
        EXPECT_NEAR(qAlpha(cross->pixel(32, 32 + d)), qAlpha(cross->pixel(32, 32 - d)), 8) << d;
    }
}

TEST_F(ResourcesTest, APictureIsLookedForAgainUntilItLoadsThenShared)
{
    QTemporaryDir empty;
    useFolder(empty.path());
    // A missing picture gives null and is not remembered as missing. The second call looks again,
    // which is why the later copy is found.
    EXPECT_EQ(Lapin_AA_293x293(), nullptr);
    EXPECT_EQ(Lapin_AA_293x293(), nullptr);

    copyFromBuild("Lapin-AA_293x293.png", empty.path());
    const QImage *found = Lapin_AA_293x293();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->width(), 293);

    // Once found, the picture is cached, so deleting its file leaves the returned pointer
    // unchanged.
    QFile::remove(empty.path() + "/Lapin-AA_293x293.png");
    EXPECT_EQ(Lapin_AA_293x293(), found) << "the same picture, without looking again";
}

TEST_F(ResourcesTest, ASoundIsLookedForOncePerRun)
{
    FakeSounds fake;
    QTemporaryDir folder;
    useFolder(folder.path());
    copyFromBuild("tictacshutup.wav", folder.path());

    // Unlike a picture, a sound missing at its first use stays silent for the whole run, even
    // after its file arrives.
    applause().Play();
    EXPECT_FALSE(applause().IsPlaying());
    copyFromBuild("applause.wav", folder.path());
    applause().Play();
    EXPECT_EQ(fake.plays("applause.wav"), 0) << "missing at its first call: silent for the run";

    fw::Sound &tick = tictacshutup();
    tictacshutup().Play();
    tictacshutup().Play();
    // The accessor hands back the same object each time.
    EXPECT_EQ(&tictacshutup(), &tick);
    EXPECT_EQ(fake.plays("tictacshutup.wav"), 2);
}

TEST_F(ResourcesTest, TheSoundsAreTheSameByteForByteAtEveryBuild)
{
    QTemporaryDir again;
    for (const char *name : {"tictacshutup", "applause"}) {
        SCOPED_TRACE(name);
        const QString output = again.filePath(QString::fromLatin1(name) + ".wav");
        // Runs the build's synthesizer on each sound source and expects exit code 0 and output
        // byte-identical to the built file. This only holds if synthesis gives the same bytes on
        // every run.
        EXPECT_EQ(QProcess::execute(
                      QStringLiteral(TUMBLEDRAKE_SYNTHESIZER),
                      {QStringLiteral(TUMBLEDRAKE_SOUND_SOURCES "/%1.sound").arg(name), output}),
                  0);
        QFile built(Built + '/' + name + ".wav");
        QFile rebuilt(output);
        ASSERT_TRUE(built.open(QIODevice::ReadOnly) && rebuilt.open(QIODevice::ReadOnly));
        EXPECT_TRUE(built.readAll() == rebuilt.readAll());
    }
}

TEST_F(ResourcesTest,
       TheFolderIsTheTestsThenTheVariablesThenTheInstalledOneThenTheOneBesideTheProgram)
{
    // An installed program: the executable in <prefix>/lib/tumbledrake.
    QTemporaryDir prefix;
    const QString exeDir = prefix.path() + "/lib/tumbledrake";
    ASSERT_TRUE(QDir().mkpath(exeDir));
    // Places the executable under prefix/lib/tumbledrake, so the installed folder checked below is
    // prefix/share/tumbledrake/Resources.
    const fw::ScopedOverride installedProgram(
        fw::SpecialFolder::PathSeam(fw::SpecialFolder::Executable), exeDir);
    const QString installed = prefix.path() + "/share/tumbledrake/Resources";
    // cleanPath keeps doubled or trailing separators from affecting the comparisons. The folder is
    // asked for anew on each call, which is why creating the installed folder changes the answer.
    const auto folder = [] { return QDir::cleanPath(ResourcesFolder().path()); };

    {
        const ScopedEnvironment variable("TUMBLEDRAKE_RESOURCES",
                                         (prefix.path() + "/own").toUtf8());
        // The test's override outranks the environment variable, and dropping the override lets
        // the variable decide.
        EXPECT_EQ(folder(), QDir::cleanPath(Built)) << "the test's folder";
        m_folder.reset();
        EXPECT_EQ(folder(), prefix.path() + "/own");
    }

    const ScopedEnvironment noVariable("TUMBLEDRAKE_RESOURCES", std::nullopt);
    // With no variable and no installed folder, the folder beside the executable is used. Once the
    // installed folder exists, it wins.
    EXPECT_EQ(folder(), exeDir + "/Resources");
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(folder(), installed);
}
