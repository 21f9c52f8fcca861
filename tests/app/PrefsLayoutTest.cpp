/*
 * Tests PrefsLayout::Read and PrefsLayout::Write alone, on text in memory or in a temporary
 * folder, without the app. The Read helper joins lines with a chosen line end and parses them
 * under a chosen locale; Describe turns a PrefsValues and the global CheckAtStart into one string,
 * printing "none" for empty optionals. Version5 is the reference layout and Version5Values its
 * parsed values; the other cases build on both with Replaced edits and truncation. Read sets the
 * global CheckAtStart rather than a field, so each case presets it to the opposite of the expected
 * value.
 */
#include "app/PrefsLayout.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "update/UpdateModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale French(QLocale::French, QLocale::France);

// The length is printed with five decimals, so values that differ only in the last digits still
// show a difference.
std::string Describe(const PrefsValues &v, bool checkAtStart)
{
    auto optional = [](const auto &value) {
        return value ? QString::number(*value) : QStringLiteral("none");
    };
    return QStringLiteral("version %1, length %2, unit %3, language %4, orientation %5, "
                          "top %6, left %7, count %8, paths [%9], index %10, check %11, "
                          "automatic %12, rabbits %13")
        .arg(v.version)
        .arg(v.longueur, 0, 'f', 5)
        .arg(v.unit)
        .arg(v.language)
        .arg(v.orientation)
        .arg(v.top)
        .arg(v.left)
        .arg(v.recentCount)
        .arg(v.recentPaths.join(QStringLiteral(" | ")))
        .arg(optional(v.storedIndex))
        .arg(checkAtStart)
        .arg(optional(v.automaticLanguage))
        .arg(optional(v.nbrPictures))
        .toStdString();
}

PrefsValues Read(const QStringList &lines, const QString &lineEnd = QStringLiteral("\n"),
                 const QLocale &locale = English)
{
    QString text = lines.join(lineEnd);
    // A line end is added after the last line only when there are lines, so an empty list gives
    // empty text.
    if (!lines.isEmpty())
        text += lineEnd;
    fw::TextInputStream in(text.toUtf8());
    return PrefsLayout::Read(in, locale);
}

// A version-5 file as the writer makes it, with two recent files.
const QStringList Version5 = {
    "PrefsVersion",
    "5",
    "Ref Length",
    "250.50000",
    "Units",
    "1",
    "Langage",
    "2",
    "Orientation",
    "2",
    "Old MW position",
    "340",
    "-12",
    "NbrRecents",
    "2",
    "/home/ann/Jobs/plan.bef",
    "/home/ann/Bills/may.ref",
    "1",
    "CheckAtStart",
    "true",
    "0",
    "NbrPictures",
    "20",
};

PrefsValues Version5Values()
{
    PrefsValues v;
    v.version = 5;
    v.longueur = 250.5;
    v.unit = 1;
    v.language = 2;
    v.orientation = 2;
    v.top = 340;
    v.left = -12;
    v.recentCount = 2;
    v.recentPaths = {"/home/ann/Jobs/plan.bef", "/home/ann/Bills/may.ref"};
    v.storedIndex = 1;
    v.automaticLanguage = false;
    v.nbrPictures = 20;
    return v;
}

// Works on a copy and replaces lines by index; each index must exist in the list.
QStringList Replaced(QStringList lines, std::initializer_list<std::pair<int, QString>> changes)
{
    for (const auto &[index, text] : changes)
        lines[index] = text;
    return lines;
}

} // namespace

TEST(PrefsLayoutTest, ReadsEveryLayoutAndDamagedFilesByPositionAlone)
{
    const PrefsValues v5 = Version5Values();
    PrefsValues anyKeys = v5;
    // Version 4 keeps the stored index and CheckAtStart but has no automatic flag and no rabbit
    // count.
    PrefsValues v4 = v5;
    v4.version = 4;
    v4.nbrPictures.reset();
    // Version 3 has no stored index; the line after CheckAtStart's value is read as the automatic
    // flag, here "1", so true.
    PrefsValues v3 = v4;
    v3.version = 3;
    v3.storedIndex.reset();
    v3.automaticLanguage = true;
    // Version 2 ends with the CheckAtStart lines.
    PrefsValues v2 = v3;
    v2.version = 2;
    v2.automaticLanguage.reset();
    // A version-5 file cut after the orientation value leaves the top and left edges at 0, and the
    // optionals set to 0, false and 0.
    PrefsValues shortFile;
    shortFile.version = 5;
    shortFile.longueur = 250.5;
    shortFile.unit = 1;
    shortFile.language = 2;
    shortFile.orientation = 2;
    shortFile.storedIndex = 0;
    shortFile.automaticLanguage = false;
    shortFile.nbrPictures = 0;
    PrefsValues empty;
    PrefsValues manyLines = v5;
    // A count of 2147483647, or one too large for an int, becomes INT_MAX.
    manyLines.recentCount = INT_MAX;
    // With that count, every line after the count is read as a path: the eight lines from index
    // 15. Nothing is left for the fields that follow, so they read as 0, false and 0.
    manyLines.recentPaths = Version5.mid(15);
    manyLines.storedIndex = 0;
    manyLines.automaticLanguage = false;
    manyLines.nbrPictures = 0;
    PrefsValues cutShort = v5;
    // The count read is kept as 3, though only one path follows.
    cutShort.recentCount = 3;
    cutShort.recentPaths = {"/home/ann/Jobs/plan.bef"};
    cutShort.storedIndex = 0;
    cutShort.automaticLanguage = false;
    cutShort.nbrPictures = 0;
    PrefsValues outOfRange = v5;
    // Read does no clamping: -5, 22 and 1000 stay as they are, and "7.9" and "2.7" lose their
    // fraction, giving 7 and 2; the app raises or lowers values only after reading.
    outOfRange.unit = -5;
    outOfRange.language = 7;
    outOfRange.orientation = 2;
    outOfRange.top = 22;
    outOfRange.nbrPictures = 1000;
    outOfRange.automaticLanguage = false;
    outOfRange.storedIndex = 1;
    PrefsValues noCount = v5;
    // A negative count reads no paths; the next line, "0", becomes the stored index.
    noCount.recentCount = -3;
    noCount.recentPaths = {};
    noCount.storedIndex = 0;
    PrefsValues french = v5;
    // "135,00000" reads as 135 under either locale, and "135.00000" under French does too, so both
    // decimal marks are accepted.
    french.longueur = 135.0;

    // The count says 3, but the file ends after the first path.
    const QStringList countBeyondTheEnd = Replaced(Version5.mid(0, 16), {{14, "3"}});
    const struct
    {
        const char *name;
        QStringList lines;
        QString lineEnd;
        QLocale locale;
        PrefsValues expected;
        bool checkAtStart;
    } cases[] = {
        {"version 5", Version5, "\n", English, v5, true},
        {"key lines of any text",
         Replaced(Version5, {{0, ""},
                             {2, "x"},
                             {4, "Längen"},
                             {6, "5"},
                             {8, ""},
                             {10, "?"},
                             {13, "NbrPictures"},
                             {18, ""},
                             {21, "CheckAtStart"}}),
         "\n", English, anyKeys, true},
        {"version 4: no automatic flag, no rabbits", Replaced(Version5, {{1, "4"}}).mid(0, 20),
         "\n", English, v4, true},
        {"version 3: no stored index either",
         Replaced(Version5, {{1, "3"}}).mid(0, 17) + QStringList {"CheckAtStart", "true", "1"},
         "\n", English, v3, true},
        {"version 2: update lines only",
         Replaced(Version5, {{1, "2"}}).mid(0, 17) + QStringList {"CheckAtStart", "true"}, "\n",
         English, v2, true},
        {"short file", Version5.mid(0, 10), "\n", English, shortFile, false},
        {"empty file", {}, "\n", English, empty, false},
        {"CRLF line ends", Version5, "\r\n", English, v5, true},
        {"lone CR line ends", Version5, "\r", English, v5, true},
        {"TRUE", Replaced(Version5, {{19, "TRUE"}}), "\n", English, v5, true},
        {"True", Replaced(Version5, {{19, "True"}}), "\n", English, v5, true},
        {"yes", Replaced(Version5, {{19, "yes"}}), "\n", English, v5, false},
        {"1", Replaced(Version5, {{19, "1"}}), "\n", English, v5, false},
        {"true and a blank", Replaced(Version5, {{19, "true "}}), "\n", English, v5, false},
        {"huge recent count", Replaced(Version5, {{14, "2147483647"}}), "\n", English, manyLines,
         false},
        {"too large recent count", Replaced(Version5, {{14, "99999999999999999999"}}), "\n",
         English, manyLines, false},
        {"count beyond the end", countBeyondTheEnd, "\n", English, cutShort, false},
        {"negative recent count",
         Replaced(Version5, {{14, "-3"}}).mid(0, 15)
             + QStringList {"0", "CheckAtStart", "true", "0", "NbrPictures", "20"},
         "\n", English, noCount, true},
        {"out-of-range and fractional numbers",
         Replaced(Version5, {{5, "-5"}, {7, "7.9"}, {9, "2.7"}, {11, "22"}, {22, "1000"}}), "\n",
         English, outOfRange, true},
        {"written under a French locale", Replaced(Version5, {{3, "135,00000"}}), "\n", French,
         french, true},
        {"French file read under an English locale", Replaced(Version5, {{3, "135,00000"}}), "\n",
         English, french, true},
        {"English file read under a French locale", Replaced(Version5, {{3, "135.00000"}}), "\n",
         French, french, true},
    };
    for (const auto &c : cases) {
        // Presetting the global to the opposite of the expected value proves that Read set it.
        // Only "true" in any letter case counts as true: "yes", "1" and "true " with a blank read
        // as false.
        CheckAtStart = !c.checkAtStart;
        const PrefsValues read = Read(c.lines, c.lineEnd, c.locale);
        EXPECT_EQ(Describe(read, CheckAtStart), Describe(c.expected, c.checkAtStart)) << c.name;
    }
}

TEST(PrefsLayoutTest, WritesVersion5LineForLineWithTheLocalesDecimalMark)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const struct
    {
        QLocale locale;
        double length;
        QString written;
    } cases[] = {
        {English, 250.5, "250.50000"},
        {French, 250.5, "250,50000"},
        {English, 135.0, "135.00000"},
        {French, 0.5, ",50000"},
    };
    for (const auto &c : cases) {
        PrefsValues v = Version5Values();
        v.longueur = c.length;
        // Write takes CheckAtStart from the global, not from PrefsValues.
        CheckAtStart = true;
        fw::FolderItem file(temp.path() + "/prefs.txt");
        auto out = fw::TextOutputStream::Create(file);
        PrefsLayout::Write(*out, v, c.locale);
        out->Close();

        QFile written(file.path());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QStringList expected = Replaced(Version5, {{3, c.written}});
        // The file must match Version5 byte for byte, with "\n" line ends and a final newline,
        // except for the length line.
        EXPECT_EQ(QString::fromUtf8(written.readAll()), expected.join('\n') + '\n');

        // And it reads back to the same values under the same locale.
        written.seek(0);
        fw::TextInputStream in(written.readAll());
        // Set to false so that reading back true shows the value came from the file.
        CheckAtStart = false;
        const PrefsValues read = PrefsLayout::Read(in, c.locale);
        EXPECT_EQ(Describe(read, CheckAtStart), Describe(v, true)) << c.written.toStdString();
    }
}
