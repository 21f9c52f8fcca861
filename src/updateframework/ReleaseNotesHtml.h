#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Whether release notes are written in HTML: they hold a document type or an
// element that RewrittenReleaseNotes shows ("<p>", "</li>", "<br/>"). Notes
// whose only angle brackets are no such element ("press <Enter>", "1 < 2")
// are plain text.
bool ReleaseNotesHaveMarkup(QStringView notes);

// Release notes written in HTML, read by libxml2's HTML parser and written
// again as well-formed markup of this program's own: nothing else of them
// reaches Qt's rich-text parser. What stays is what release notes use:
// headings, paragraphs and blocks (div and its like), line breaks, lists,
// emphasis, code and preformatted text, links to https addresses, and tables
// of rows and cells, with their border, spacing, padding and spans when
// these are whole numbers within bounds; a picture gives way to the text that
// the notes give in its place (alt). Style sheets, scripts, forms and the
// like go with their content; every other attribute goes, styles included;
// the content of any other element stays, as text. Nothing when the notes go
// beyond a bound of ReleaseNotesDocument (elements, elements inside one
// another, lists, tables and their cells), when the parser stopped before
// their end, or when libxml2 cannot be loaded.
std::optional<QString> RewrittenReleaseNotes(QStringView notes);
