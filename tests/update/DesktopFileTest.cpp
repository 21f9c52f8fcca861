/*
 * Tests DesktopFile's creation of new files on the Desktop: how it numbers candidate names, skips
 * every kind of existing entry, reduces names from outside to plain names, deletes only its own
 * file, and raises when the Desktop folder is missing or unset. Each fixture test overrides the
 * Desktop path with a Desktop subfolder of a fresh temporary folder, and the override lasts for
 * that test.
 */
#include "update/DesktopFile.h"
#include "framework/core/Exceptions.h"
#include "framework/io/SpecialFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DesktopFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp skips the test body when the folders cannot be made.
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("Desktop")));
    }

    QString desktop() const { return temp.path() + QStringLiteral("/Desktop"); }
    QString onDesktop(const QString &name) const { return desktop() + '/' + name; }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A fatal assertion here only returns from this helper; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A marker instead of empty bytes, so that failure output tells a missing file from an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir temp;

private:
    // Declared after temp, so temp is initialised first and desktop() already sees its path.
    const fw::ScopedOverride<std::optional<QString>> m_desktop {
        fw::SpecialFolder::PathSeam(fw::SpecialFolder::Desktop), desktop()};
};

} // namespace

TEST(DesktopFileNames, Candidates)
{
    EXPECT_EQ(DesktopFile::CandidateName("Update", ".zip", 0), "Update.zip");
    // From index 1 on, " (n)" goes between the base and the extension.
    EXPECT_EQ(DesktopFile::CandidateName("Update", ".zip", 1), "Update (1).zip");
    EXPECT_EQ(DesktopFile::CandidateName("Update", ".zip", 12), "Update (12).zip");
    // Empty base and extension still get the suffix, with its leading space.
    EXPECT_EQ(DesktopFile::CandidateName("", "", 2), " (2)");
}

TEST_F(DesktopFileTest, TakesTheNextFreeNameAndOverwritesNothing)
{
    // Taken: a file, a link to a file outside, a dangling link and a folder.
    const QString outside = temp.path() + QStringLiteral("/outside.txt");
    write(outside, "outside");
    write(onDesktop("Update.zip"), "old");
    ASSERT_TRUE(QFile::link(outside, onDesktop("Update (1).zip")));
    ASSERT_TRUE(QFile::link(temp.path() + "/nowhere", onDesktop("Update (2).zip")));
    ASSERT_TRUE(QDir(desktop()).mkdir(QStringLiteral("Update (3).zip")));

    // Names 0 to 3 are all taken, so the counter reaches 4.
    const auto file = DesktopFile::Create("Update", ".zip");
    EXPECT_EQ(file->name(), "Update (4).zip");
    EXPECT_EQ(file->path(), onDesktop("Update (4).zip"));
    EXPECT_EQ(file->stream().write("new"), 3);
    EXPECT_EQ(file->ReadAll(), "new");

    EXPECT_EQ(read(onDesktop("Update.zip")), "old");
    EXPECT_EQ(read(outside), "outside");
    // Creating through the dangling link would have made this target file.
    EXPECT_FALSE(QFile::exists(temp.path() + "/nowhere")) << "nothing made through the link";
    EXPECT_EQ(read(onDesktop("Update (4).zip")), "new");
}

TEST_F(DesktopFileTest, NamesFromOutsideStayPlainNamesOnTheDesktop)
{
    const struct
    {
        QString base;
        QString extension;
        QString name;
    } cases[] = {
        {"../../escaped", ".zip", "escaped.zip"},
        {"/etc/passwd", "", "passwd"},
        {"Update", "/../.zip", "Update.zip"},
        {"", "", " (1)"}, // the empty name is no file name: the counter starts
        {"..", "", ".. (1)"},
        {QString("in") + QChar(0) + "side", ".txt", "inside.txt"},
        // Control characters: line breaks (also the C1 one), a tab, an escape, DEL.
        {"Line\nbreak\r", QString("\t.zip") + QChar(0x85), "Linebreak.zip"},
        {"\x1b[31mred\x7f", ".txt", "[31mred.txt"},
        {"\n", "\r\n", " (2)"}, // the empty name again: the next counter
        // Bidirectional controls, which could show a false extension, and the
        // line and paragraph separators.
        {QString("x") + QChar(0x202E) + "gpj", ".sh", "xgpj.sh"},
        {QString(QChar(0x202A)) + "a" + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + "b"
             + QChar(0x2066) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069),
         QString(QChar(0x200E)) + QChar(0x200F) + QChar(0x061C) + ".txt", "ab.txt"},
        {QString("two") + QChar(0x2028) + "lines" + QChar(0x2029), ".txt", "twolines.txt"},
    };
    // Files created by earlier cases stay, so later cases find those names taken.
    for (const auto &c : cases) {
        const auto file = DesktopFile::Create(c.base, c.extension);
        EXPECT_EQ(file->path(), onDesktop(c.name)) << c.base.toStdString();
    }
    // With QDir::Files, only plain files directly in temp are counted, so the Desktop folder
    // itself is not.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 0) << "nothing beside the Desktop";
}

TEST_F(DesktopFileTest, DeletesOnlyItsOwnFileAndOnlyOnce)
{
    // Deleted while still there.
    auto file = DesktopFile::Create("Page", ".html");
    EXPECT_TRUE(file->Delete());
    EXPECT_FALSE(QFile::exists(onDesktop("Page.html")));
    // A new file of the same name afterwards is not the one it created.
    write(onDesktop("Page.html"), "someone else's");
    // The file now at this name is not the one it created, so Delete fails and leaves it alone.
    EXPECT_FALSE(file->Delete());
    EXPECT_EQ(read(onDesktop("Page.html")), "someone else's");

    // Its file replaced under the same name: the replacement stays.
    file = DesktopFile::Create("Other", ".html");
    // The original lives on as moved.html; Delete must neither follow it there nor remove the
    // replacement.
    ASSERT_TRUE(QFile::rename(onDesktop("Other.html"), onDesktop("moved.html")));
    write(onDesktop("Other.html"), "replacement");
    EXPECT_FALSE(file->Delete());
    EXPECT_EQ(read(onDesktop("Other.html")), "replacement");
    EXPECT_TRUE(QFile::exists(onDesktop("moved.html")));
}

TEST_F(DesktopFileTest, AMissingDesktopRaises)
{
    {
        const fw::ScopedOverride missing(fw::SpecialFolder::PathSeam(fw::SpecialFolder::Desktop),
                                         temp.path() + "/missing");
        // A Desktop path that is set but does not exist raises IOException.
        EXPECT_THROW(DesktopFile::Create("Update", ".zip"), fw::IOException);
    }
    // The inner override ended at the brace, so this replaces the fixture's path with a null
    // QString, which raises NilObjectException instead.
    const fw::ScopedOverride unknown(fw::SpecialFolder::PathSeam(fw::SpecialFolder::Desktop),
                                     QString());
    EXPECT_THROW(DesktopFile::Create("Update", ".zip"), fw::NilObjectException);
}
