/*
 * Walks an RSS feed with a streaming XML reader: the rss root, then each channel, then each item,
 * skipping every other element whole. Version values are gathered from two places, the item's
 * sparkle elements and its enclosure's attributes, and merged when the item ends. After the
 * channels, the reader runs to the end of the text, so an error anywhere gives nullopt.
 */
#include "updateframework/feed/AppcastParser.h"

#include <QXmlStreamReader>

namespace {

// Matching is by namespace URI, so any prefix bound to this URI counts, and a look-alike element
// in another namespace is skipped.
constexpr QLatin1StringView SparkleNamespace("http://www.andymatuschak.org/xml-namespaces/sparkle");

struct ItemVersions
{
    QString version;
    QString shortVersion;
};

// Only the first non-empty value counts: with two enclosures, the first one that carries an
// attribute supplies it, and an empty value leaves room for a later one.
void TakeIfEmpty(QString &target, QStringView value)
{
    if (target.isEmpty())
        target = value.trimmed().toString();
}

QString ElementText(QXmlStreamReader &reader)
{
    // IncludeChildElements joins the text of nested elements instead of failing, so markup inside
    // a description yields its text.
    return reader.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Reads the item the reader stands on, up to its end.
SUAppcastItemMBS ReadItem(QXmlStreamReader &reader)
{
    SUAppcastItemMBS::Fields fields;
    ItemVersions own;
    ItemVersions enclosure;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        // An element with a prefix bound to another URI is neither sparkle nor plain, and falls to
        // the skip branch.
        const bool sparkle = reader.namespaceUri() == SparkleNamespace;
        const bool plain = reader.namespaceUri().isEmpty();
        if (plain && name == u"title") {
            // Title and description keep their whitespace; link and the versions are trimmed.
            fields.title = ElementText(reader);
        } else if (plain && name == u"link") {
            fields.infoURL = ElementText(reader).trimmed();
        } else if (plain && name == u"description") {
            fields.itemDescription = ElementText(reader);
        } else if (sparkle && name == u"version") {
            own.version = ElementText(reader).trimmed();
        } else if (sparkle && name == u"shortVersionString") {
            own.shortVersion = ElementText(reader).trimmed();
        } else if (plain && name == u"enclosure") {
            // The enclosure itself has no namespace, but its version and signature attributes are
            // looked up in the sparkle namespace.
            const QXmlStreamAttributes attributes = reader.attributes();
            TakeIfEmpty(enclosure.version,
                        attributes.value(SparkleNamespace, QLatin1StringView("version")));
            TakeIfEmpty(
                enclosure.shortVersion,
                attributes.value(SparkleNamespace, QLatin1StringView("shortVersionString")));
            TakeIfEmpty(fields.dsaSignature,
                        attributes.value(SparkleNamespace, QLatin1StringView("dsaSignature")));
            // The enclosure's content was not read, so it must be skipped; otherwise its children
            // would be read as children of the item.
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    // The item's own elements win, and enclosure values fill only the ones still empty.
    TakeIfEmpty(own.version, enclosure.version);
    TakeIfEmpty(own.shortVersion, enclosure.shortVersion);
    // For example, with no version but short version "1.2", both versionString and
    // shortVersionString become "1.2"; with neither, both stay empty.
    fields.versionString = own.version.isEmpty() ? own.shortVersion : own.version;
    fields.shortVersionString = own.shortVersion;
    return SUAppcastItemMBS(std::move(fields));
}

void ReadChannel(QXmlStreamReader &reader, std::vector<SUAppcastItemMBS> &items)
{
    while (reader.readNextStartElement()) {
        if (reader.namespaceUri().isEmpty() && reader.name() == u"item")
            items.push_back(ReadItem(reader));
        else
            reader.skipCurrentElement();
    }
}

} // namespace

std::optional<SUAppcastMBS> ParseAppcast(const QByteArray &feed)
{
    QXmlStreamReader reader(feed);
    // The root must be an rss element with no namespace; for example, an HTML page answered in
    // place of the feed gives nullopt here.
    if (!reader.readNextStartElement() || !reader.namespaceUri().isEmpty()
        || reader.name() != u"rss")
        return std::nullopt;
    std::vector<SUAppcastItemMBS> items;
    while (reader.readNextStartElement()) {
        // Several channels all append to one list, in document order.
        if (reader.namespaceUri().isEmpty() && reader.name() == u"channel")
            ReadChannel(reader, items);
        else
            reader.skipCurrentElement();
    }
    // The rest of the document must be well-formed too.
    while (!reader.atEnd())
        reader.readNext();
    // This also covers errors met inside the channel and item loops, which only end those loops
    // early.
    if (reader.hasError())
        return std::nullopt;
    return SUAppcastMBS(std::move(items));
}
