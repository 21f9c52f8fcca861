/*
 * Tests how update feeds are read. CompareVersions orders version strings field by field, and
 * IsVersion decides which strings count as versions. NewestItem picks an item by its display
 * version, skipping any it cannot read. ParseAppcast turns an RSS document into items, or refuses
 * it. ReadUpdaterConfiguration reads Updater.ini and accepts a feed address only if it is HTTPS,
 * or HTTP to a loopback IP. Head and Tail wrap item markup into a whole feed.
 */
#include "framework/io/FolderItem.h"
#include "updateframework/UpdaterConfiguration.h"
#include "updateframework/feed/AppcastParser.h"
#include "updateframework/feed/Versions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Head binds the sparkle prefix. The last refused feed below leaves that binding out and is
// refused.
const QByteArray Head = "<rss version=\"2.0\" "
                        "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                        "<channel>";
const QByteArray Tail = "</channel></rss>";

} // namespace

TEST(Versions, AreComparedFieldByFieldAsNumbersThenByTheirPreReleaseTail)
{
    const struct
    {
        const char *a;
        const char *b;
        // The sign of the comparison: -1 when a is older, 0 when equal, 1 when a is newer.
        int order;
    } cases[] = {
        {"1.10.0", "1.9.3", 1}, // not as text, not as a*100 + b*10 + c
        {"2.0.0", "1.10.0", 1}, // 1.10.0 would be 200 as one number
        {"1.0", "1.0.0", 0}, // a missing field is 0
        {"1.0.1", "1.0", 1},
        {"01.2", "1.2", 0}, // leading zeros
        {"123456789012345678901.0", "123456789012345678900.9", 1}, // no overflow
        {"1.0.0", "1.0.0", 0},
        {"0.9.5", "1.0.0", -1},
        {"v2.0", "2.0.0", 0},
        {"V2.1", "v2.0", 1},
        {"2.0b3", "2.0", -1}, // a pre-release comes before its release
        {"2.0b3", "1.9.9", 1},
        {"2.0-rc1", "2.0rc1", 0},
        {"2.0.0-rc1", "2.0rc1", 0},
        {"2.0rc1", "2.0b3", 1}, // letters first
        {"2.0beta2", "2.0b3", 1}, // "b" comes before "beta"
        {"2.0alpha9", "2.0b1", -1},
        {"2.0b10", "2.0b9", 1}, // then the number, as a number
        {"2.0b", "2.0b1", -1}, // no number is 0
        {"2.0RC1", "2.0rc1", 0},
        {"v2.0-beta2", "2.0b3", 1},
        {"1.2b", "0.0.1", 1},
        {"1.2 beta", "0.0.1", -1}, // no version counts as 0
        {"", "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(QString(c.a), QString(c.b)), c.order);
        // Swapping the arguments must flip the sign, so each row also checks the reverse order.
        EXPECT_EQ(CompareVersions(QString(c.b), QString(c.a)), -c.order);
    }
    for (const char *version :
         {"1", "1.2.3", "10.0.0.4", "v1", "V1.2", "2.0b3", "2.0beta2", "2.0-rc1", "2.0rc", "2b1"})
        EXPECT_TRUE(IsVersion(QString(version))) << version;
    // Among the refused: a dangling separator, a pre-release tail with more parts, and any
    // non-ASCII letter or digit.
    for (const char *text :
         {"", "1.", ".1", "1..2", " 1.2", "1,2", "v", "vv1", "version 2", "2.0-", "2.0-1", "2.0.b3",
          "2.0b3.1", "2.0b3c", "2.0-b-3", "2.0 b3", "b3", "2.0b\u00e9", "\u0662.0"})
        EXPECT_FALSE(IsVersion(QString::fromUtf8(text))) << text;
}

TEST(Versions, AnItemIsComparedByTheVersionPeopleReadWhenItGivesOne)
{
    const auto item = [](const char *version, const char *shortVersion) {
        SUAppcastItemMBS::Fields fields;
        fields.versionString = version;
        fields.shortVersionString = shortVersion;
        return SUAppcastItemMBS(fields);
    };
    EXPECT_EQ(item("5", "0.9").DisplayVersionString(), "0.9");
    EXPECT_EQ(item("1.2.0", "").DisplayVersionString(), "1.2.0");
    // When a short version is given, it is shown even if it is no version, like "Two". The build
    // number is used only when the short version is empty.
    EXPECT_EQ(item("7", "Two").DisplayVersionString(), "Two") << "never the build number";

    const struct
    {
        const char *name;
        std::vector<SUAppcastItemMBS> items;
        // Index into items of the expected newest item.
        int newest; // -1 for none
    } feeds[] = {
        {"build numbers do not count beside short versions",
         {item("900", "1.9"), item("12", "2.0"), item("1000", "1.10")},
         1},
        {"the same short version: the first of the feed",
         {item("100", "1.0.0"), item("101", "1.0.0")},
         0},
        {"a release after its pre-releases",
         {item("2.0b3", ""), item("2.0-rc1", ""), item("2.0", ""), item("2.0beta2", "")},
         2},
        {"what cannot be read is skipped",
         {item("3", "Two"), item("", ""), item("1.5", ""), item("2.0 final", "")},
         2},
        {"nothing can be read", {item("3", "Two"), item("", ""), item("latest", "")}, -1},
        {"no items", {}, -1},
    };
    for (const auto &f : feeds) {
        SCOPED_TRACE(f.name);
        const SUAppcastMBS appcast(f.items);
        // The expected value is a pointer into appcast's own Items(), so NewestItem has to return
        // the address of the stored element. In the skipping feed, "Two" and "2.0 final" cannot be
        // read and the empty item has no version, so 1.5 at index 2 wins.
        EXPECT_EQ(NewestItem(appcast), f.newest < 0 ? nullptr : &appcast.Items()[f.newest]);
    }
}

TEST(AppcastParser, ReadsEachItemFromItsElementsOrItsEnclosure)
{
    // The first item takes everything from its enclosure. Its link keeps surrounding spaces and
    // its description an entity, to show trimming and decoding. The second item has both elements
    // and enclosure attributes. The third has only a short version, and the fourth holds an
    // unknown nested element.
    const std::optional<SUAppcastMBS> appcast
        = ParseAppcast(Head
                       + "<item><title>On the enclosure</title><link> https://example.org/a </link>"
                         "<description>Notes &amp; more</description>"
                         "<enclosure url=\"https://example.org/a.zip\" sparkle:version=\"12\" "
                         "sparkle:shortVersionString=\"1.2\" sparkle:dsaSignature=\"MC0a\"/></item>"
                         "<item><title>On the item</title><sparkle:version>13</sparkle:version>"
                         "<sparkle:shortVersionString>1.3</sparkle:shortVersionString>"
                         "<enclosure sparkle:version=\"99\" sparkle:dsaSignature=\"MC0b\"/></item>"
                         "<item><title>Display version only</title>"
                         "<sparkle:shortVersionString>1.4</sparkle:shortVersionString></item>"
                         "<item><title>No version</title><extra><nested/></extra></item>"
                       + Tail);
    ASSERT_TRUE(appcast);
    const auto &items = appcast->Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Title(), "On the enclosure");
    EXPECT_EQ(items[0].InfoURL(), "https://example.org/a");
    EXPECT_EQ(items[0].ItemDescription(), "Notes & more");
    EXPECT_EQ(items[0].VersionString(), "12");
    EXPECT_EQ(items[0].DisplayVersionString(), "1.2");
    EXPECT_EQ(items[0].DSASignature(), "MC0a");
    EXPECT_EQ(items[1].VersionString(), "13") << "the item's own element wins";
    EXPECT_EQ(items[1].DisplayVersionString(), "1.3");
    EXPECT_EQ(items[1].DSASignature(), "MC0b");
    // With no sparkle:version, the version falls back to the short version.
    EXPECT_EQ(items[2].VersionString(), "1.4");
    EXPECT_EQ(items[2].DisplayVersionString(), "1.4");
    EXPECT_EQ(items[3].VersionString(), "");

    EXPECT_EQ(items[0].ShortVersionString(), "1.2");
    EXPECT_EQ(items[3].ShortVersionString(), "");

    // 1.4 beats 1.3 and 1.2 by display version, and the fourth item, which has no version, is
    // skipped.
    EXPECT_EQ(NewestItem(*appcast), &items[2]) << "1.4 is newer than 1.3 (build 13)";
    EXPECT_EQ(NewestItem(*ParseAppcast(Head + Tail)), nullptr);
}

TEST(AppcastParser, RefusesWhatIsNoWellFormedRssDocument)
{
    // Refused in turn: empty input, text that is not XML, an HTML page, an item left open, content
    // after the root, and a sparkle prefix that is never bound.
    const QByteArray cases[] = {
        "",
        "not xml at all",
        "<html><body>Sign in to the hotel network</body></html>",
        Head + "<item><title>Open</title>" + Tail,
        Head + Tail + "<trailing/>",
        "<rss><channel><item><sparkle:version>2</sparkle:version></item></channel></rss>",
    };
    for (const QByteArray &feed : cases)
        EXPECT_FALSE(ParseAppcast(feed)) << feed.constData();
}

TEST(UpdaterConfiguration, NeedsAReadableFileWithAnAddressThatMayBeFetched)
{
    QTemporaryDir temp;
    const QString folder = temp.path() + "/Sparkle.framework";
    // Truncate makes each write replace the file, so every read sees only the latest URL.
    const auto write = [&](const QByteArray &text) {
        QDir().mkpath(folder);
        QFile file(folder + "/Updater.ini");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    const auto read = [&] { return ReadUpdaterConfiguration(fw::FolderItem(folder)); };

    // The folder is created only after this check, so the first read finds no folder at all.
    EXPECT_FALSE(read()) << "no folder";
    QDir().mkpath(folder);
    EXPECT_FALSE(read()) << "no file";
    write("[Feed]\nURL=https://tumbledrake.example.org/Tumbledrake/appcast.xml\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(read()->feedURL, QUrl("https://tumbledrake.example.org/Tumbledrake/appcast.xml"));
    EXPECT_FALSE(ReadUpdaterConfiguration(fw::FolderItem())) << "no folder item";

    const struct
    {
        const char *url;
        bool allowed;
    } addresses[] = {
        {"https://tumbledrake.example.org/appcast.xml", true},
        {"HTTPS://tumbledrake.example.org/appcast.xml", true},
        {"http://127.0.0.1:8080/appcast.xml", true},
        {"http://[::1]:8080/appcast.xml", true},
        {"http://tumbledrake.example.org/appcast.xml", false},
        {"http://localhost/appcast.xml", false},
        {"ftp://tumbledrake.example.org/appcast.xml", false},
        {"file:///etc/passwd", false},
        {"https:///appcast.xml", false},
        {"", false},
    };
    for (const auto &a : addresses) {
        write("[Feed]\nURL=" + QByteArray(a.url) + "\n");
        EXPECT_EQ(read().has_value(), a.allowed) << a.url;
    }
}
