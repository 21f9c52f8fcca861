#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>

// What release notes keep of each HTML element: the list that their reader
// (ReleaseNotesHtml.h) allows.
struct ReleaseNotesElement
{
    // What the rewritten notes make of an element.
    enum class Kind {
        Document, // html, body: its content
        Transparent, // its content, as if the element were not there
        Dropped, // nothing
        Block, // a block of its own (div)
        Paragraph,
        Heading,
        Preformatted,
        Emphasis,
        LineBreak,
        List,
        ListItem,
        Link,
        Picture, // its alt text
        Table,
        RowGroup,
        Row,
        Cell,
        Caption,
    };

    QLatin1StringView name;
    Kind kind;
    // The element written in its place, where it is one.
    QLatin1StringView written = {};

    // The element of that name (in lower case); for an element that is not
    // listed, one of no name whose content stays (Transparent).
    static const ReleaseNotesElement &Find(QAnyStringView name);
    bool isListed() const { return !name.isEmpty(); }
};
