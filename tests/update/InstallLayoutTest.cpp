#include "Version.h"
#include "framework/io/SpecialFolder.h"
#include "framework/sound/Sound.h"
#include "framework/sound/SoundModule.h"
#include "game/Resources.h"
#include "support/DesktopEntry.h"
#include "support/ScopedEnvironment.h"
#include "updateframework/SUUpdaterMBS.h"
#include "updateframework/UpdaterConfiguration.h"
#include "updateframework/feed/FeedTransport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The built program installed into a temporary prefix.
class InstallLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(
            QStringLiteral(TUMBLEDRAKE_CMAKE_COMMAND),
            {"--install", QStringLiteral(TUMBLEDRAKE_BINARY_DIR), "--prefix", prefix.path()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().constData();
    }

    QTemporaryDir prefix;
};

} // namespace

// The installed program: the executable, the sound and network modules and the
// software-update framework's folder together in lib/tumbledrake,
// bin/tumbledrake a link to the executable, and the pictures and sounds found
// from the executable's folder as the running program sees it (with the link
// resolved).
TEST_F(InstallLayout, TheInstalledProgramFindsItsFrameworkFolderPicturesAndSounds)
{
    const QString folder = prefix.path() + "/lib/tumbledrake";
    const QFileInfo executable(folder + "/tumbledrake");
    EXPECT_TRUE(executable.isFile() && executable.isExecutable());
    const QFileInfo link(prefix.path() + "/bin/tumbledrake");
    ASSERT_TRUE(link.isSymLink());
    // A relative link, so that the installed tree can move as a whole.
    EXPECT_EQ(std::filesystem::read_symlink(link.filePath().toStdString()),
              "../lib/tumbledrake/tumbledrake");
    EXPECT_EQ(link.canonicalFilePath(), executable.canonicalFilePath());

    const std::optional<UpdaterConfiguration> configuration
        = ReadUpdaterConfiguration(fw::FolderItem(folder + "/Sparkle.framework"));
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->feedURL.scheme(), "https");

    const ScopedEnvironment noVariable("TUMBLEDRAKE_RESOURCES", std::nullopt);
    const fw::ScopedOverride installedProgram(
        fw::SpecialFolder::PathSeam(fw::SpecialFolder::Executable), link.canonicalPath());
    ResetResourceCaches();
    EXPECT_EQ(QDir::cleanPath(ResourcesFolder().path()).toStdString(),
              (QDir(prefix.path()).canonicalPath() + "/share/tumbledrake/Resources").toStdString());
    EXPECT_NE(Lapin_AA_293x293(), nullptr);
    EXPECT_NE(Icon128(), nullptr);
    EXPECT_NE(Icon128_2x(), nullptr) << "the renders for high-density screens too";
    EXPECT_NE(SuperWomenMan_2x(), nullptr);
    EXPECT_TRUE(ResourcesFolder().child("applause.wav").exists());
    // The sound and network modules lie beside the executable.
    EXPECT_NE(fw::ModuleSoundLoader().load(ResourcesFolder().child("applause.wav").path()),
              nullptr);
    EXPECT_NE(ModuleFeedTransport({}, [](const std::function<void()> &handler) { handler(); }),
              nullptr);
    ResetResourceCaches();
}

// The desktop's menus find the installed program: an entry named by the
// application id that the program gives Qt, which passes desktop-file-validate,
// starts bin/tumbledrake and names an icon that the icon theme holds.
TEST_F(InstallLayout, TheDesktopEntryStartsTheProgramAndShowsItsIcon)
{
    const QString id = QString::fromLatin1(Version::ApplicationId);
    const QString entry = prefix.path() + "/share/applications/" + id + ".desktop";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {"--no-hints", entry});
    ASSERT_TRUE(validate.waitForFinished(30000))
        << "desktop-file-validate did not run (script/setup installs it)";
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().toStdString(), "");

    // A program name, found on the search path in the prefix's bin folder.
    const QString exec = DesktopEntryValue(entry, "Exec");
    EXPECT_EQ(exec, "tumbledrake");
    EXPECT_TRUE(QFileInfo(prefix.path() + "/bin/" + exec).isExecutable());

    const QString icon = DesktopEntryValue(entry, "Icon");
    EXPECT_EQ(icon, id);
    const QString icons = prefix.path() + "/share/icons/hicolor/";
    QImageReader picture(icons + "128x128/apps/" + icon + ".png", "png");
    EXPECT_EQ(picture.size(), QSize(128, 128)) << picture.errorString().toStdString();
    EXPECT_TRUE(QSvgRenderer(icons + "scalable/apps/" + icon + ".svg").isValid());
}
