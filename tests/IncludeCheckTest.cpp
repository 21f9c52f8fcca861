/*
 * Runs the build's include check, a CMake script, once for each case over a fresh scratch source
 * tree holding one file. It checks the exit status, whether the stamp file was written, and, for
 * refused cases, the error naming the file and line.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The check that the build runs over src/ before compiling it: an include that
// could reach past a layer's include folder is refused, with the file and the
// line that name it.
TEST(IncludeCheck, RefusesEveryIncludeThatCouldReachPastTheLayers)
{
    const struct
    {
        const char *line;
        bool refused;
    } cases[] = {
        {"#include \"../ui/Screens.h\"", true},
        {"#include \"framework/core/../ui/Screens.h\"", true},
        {"#include \"./../ui/Screens.h\"", true},
        {"  #  include  \"../ui/Screens.h\"", true},
        {"#include <framework/core/../ui/Screens.h>", true},
        {"#include \"/usr/src/tumbledrake/src/framework/ui/Screens.h\"", true},
        {"#include \"framework/core/Guard.h\"", false},
        {"#include \"Guard.h\"", false},
        {"#include <QString>", false},
        {"// not an include: \"../ui/Screens.h\"", false},
    };
    for (const auto &c : cases) {
        // A new directory for each case keeps one run's stamp file from being seen by the next.
        QTemporaryDir sources;
        ASSERT_TRUE(QDir().mkpath(sources.path() + "/framework/core"));
        QFile file(sources.path() + "/framework/core/Scratch.cpp");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#include \"framework/core/Scratch.h\"\n\n") + c.line + "\n");
        file.close();

        QProcess check;
        // Both output streams are merged so the error text is found whichever stream the script
        // writes it to.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(TUMBLEDRAKE_CMAKE,
                    {"-DSOURCES=" + sources.path(), "-DSTAMP=" + sources.path() + "/checked", "-P",
                     TUMBLEDRAKE_CHECK_INCLUDES});
        ASSERT_TRUE(check.waitForFinished(20000)) << c.line;
        const QString said = QString::fromLocal8Bit(check.readAll());
        EXPECT_EQ(check.exitCode() != 0, c.refused) << c.line << "\n" << said.toStdString();
        // The stamp is expected exactly when the check passes.
        EXPECT_EQ(QFile::exists(sources.path() + "/checked"), !c.refused) << c.line;
        if (c.refused) {
            EXPECT_TRUE(said.contains(file.fileName() + ":3: error: include "))
                << c.line << "\n"
                << said.toStdString();
        }
    }
}
