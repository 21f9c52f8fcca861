/*
 * Maps each HTML element name to what the rewritten release notes make of it (its kind and the
 * element written in its place). Names sit in one table kept in sorted order, and Find looks a
 * name up there by binary search. A name that is not in the table comes back as a nameless
 * Transparent element, so its content stays and isListed reports false. The search works only
 * while the table stays sorted by the same comparison that Find uses.
 */
#include "updateframework/ReleaseNotesElement.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace Qt::StringLiterals;
using Kind = ReleaseNotesElement::Kind;

// The elements listed, sorted by name.
constexpr ReleaseNotesElement Elements[] = {
    {"a"_L1, Kind::Link, "a"_L1},
    {"address"_L1, Kind::Block, "div"_L1},
    {"applet"_L1, Kind::Dropped},
    {"area"_L1, Kind::Dropped},
    {"article"_L1, Kind::Block, "div"_L1},
    {"aside"_L1, Kind::Block, "div"_L1},
    {"audio"_L1, Kind::Dropped},
    {"b"_L1, Kind::Emphasis, "b"_L1},
    {"base"_L1, Kind::Dropped},
    {"big"_L1, Kind::Transparent},
    {"blockquote"_L1, Kind::Block, "div"_L1},
    {"body"_L1, Kind::Document},
    {"br"_L1, Kind::LineBreak, "br"_L1},
    {"button"_L1, Kind::Transparent},
    {"canvas"_L1, Kind::Dropped},
    {"caption"_L1, Kind::Caption, "div"_L1},
    {"center"_L1, Kind::Block, "div"_L1},
    {"cite"_L1, Kind::Emphasis, "i"_L1},
    {"code"_L1, Kind::Emphasis, "code"_L1},
    {"col"_L1, Kind::Dropped},
    {"colgroup"_L1, Kind::Dropped},
    {"dd"_L1, Kind::Block, "div"_L1},
    {"del"_L1, Kind::Emphasis, "s"_L1},
    {"details"_L1, Kind::Block, "div"_L1},
    {"dfn"_L1, Kind::Emphasis, "i"_L1},
    {"dir"_L1, Kind::List, "ul"_L1},
    {"div"_L1, Kind::Block, "div"_L1},
    {"dl"_L1, Kind::Block, "div"_L1},
    {"dt"_L1, Kind::Block, "div"_L1},
    {"em"_L1, Kind::Emphasis, "i"_L1},
    {"embed"_L1, Kind::Dropped},
    {"fieldset"_L1, Kind::Block, "div"_L1},
    {"figcaption"_L1, Kind::Block, "div"_L1},
    {"figure"_L1, Kind::Block, "div"_L1},
    {"font"_L1, Kind::Transparent},
    {"footer"_L1, Kind::Block, "div"_L1},
    {"form"_L1, Kind::Transparent},
    {"frame"_L1, Kind::Dropped},
    {"frameset"_L1, Kind::Dropped},
    {"h1"_L1, Kind::Heading, "h1"_L1},
    {"h2"_L1, Kind::Heading, "h2"_L1},
    {"h3"_L1, Kind::Heading, "h3"_L1},
    {"h4"_L1, Kind::Heading, "h4"_L1},
    {"h5"_L1, Kind::Heading, "h5"_L1},
    {"h6"_L1, Kind::Heading, "h6"_L1},
    {"head"_L1, Kind::Dropped},
    {"header"_L1, Kind::Block, "div"_L1},
    {"hr"_L1, Kind::Block, "div"_L1},
    {"html"_L1, Kind::Document},
    {"i"_L1, Kind::Emphasis, "i"_L1},
    {"iframe"_L1, Kind::Dropped},
    {"img"_L1, Kind::Picture},
    {"input"_L1, Kind::Dropped},
    {"ins"_L1, Kind::Emphasis, "u"_L1},
    {"kbd"_L1, Kind::Emphasis, "code"_L1},
    {"li"_L1, Kind::ListItem, "li"_L1},
    {"link"_L1, Kind::Dropped},
    {"listing"_L1, Kind::Preformatted, "pre"_L1},
    {"main"_L1, Kind::Block, "div"_L1},
    {"map"_L1, Kind::Dropped},
    {"math"_L1, Kind::Dropped},
    {"menu"_L1, Kind::List, "ul"_L1},
    {"meta"_L1, Kind::Dropped},
    {"nav"_L1, Kind::Block, "div"_L1},
    {"object"_L1, Kind::Dropped},
    {"ol"_L1, Kind::List, "ol"_L1},
    {"option"_L1, Kind::Dropped},
    {"p"_L1, Kind::Paragraph, "p"_L1},
    {"param"_L1, Kind::Dropped},
    {"plaintext"_L1, Kind::Preformatted, "pre"_L1},
    {"pre"_L1, Kind::Preformatted, "pre"_L1},
    {"s"_L1, Kind::Emphasis, "s"_L1},
    {"samp"_L1, Kind::Emphasis, "code"_L1},
    {"script"_L1, Kind::Dropped},
    {"section"_L1, Kind::Block, "div"_L1},
    {"select"_L1, Kind::Dropped},
    {"source"_L1, Kind::Dropped},
    {"span"_L1, Kind::Transparent},
    {"strike"_L1, Kind::Emphasis, "s"_L1},
    {"strong"_L1, Kind::Emphasis, "b"_L1},
    {"style"_L1, Kind::Dropped},
    {"sub"_L1, Kind::Emphasis, "sub"_L1},
    {"summary"_L1, Kind::Block, "div"_L1},
    {"sup"_L1, Kind::Emphasis, "sup"_L1},
    {"svg"_L1, Kind::Dropped},
    {"table"_L1, Kind::Table, "table"_L1},
    {"tbody"_L1, Kind::RowGroup},
    {"td"_L1, Kind::Cell, "td"_L1},
    {"template"_L1, Kind::Dropped},
    {"textarea"_L1, Kind::Dropped},
    {"tfoot"_L1, Kind::RowGroup},
    {"th"_L1, Kind::Cell, "th"_L1},
    {"thead"_L1, Kind::RowGroup},
    {"title"_L1, Kind::Dropped},
    {"tr"_L1, Kind::Row, "tr"_L1},
    {"tt"_L1, Kind::Emphasis, "code"_L1},
    {"u"_L1, Kind::Emphasis, "u"_L1},
    {"ul"_L1, Kind::List, "ul"_L1},
    {"var"_L1, Kind::Emphasis, "i"_L1},
    {"video"_L1, Kind::Dropped},
    {"xmp"_L1, Kind::Preformatted, "pre"_L1},
};

// The answer for any unlisted name. Its empty name makes isListed false, and its empty written
// name means no tag is written for it. Being Transparent, its children are still read as if the
// tag were absent.
constexpr ReleaseNotesElement Unlisted {{}, Kind::Transparent};

} // namespace

// Returns a reference into static storage, so callers may keep it for as long as the program runs.
const ReleaseNotesElement &ReleaseNotesElement::Find(QAnyStringView name)
{
    // lower_bound gives the first entry whose name is not less than the one sought. For example,
    // "nobr" lands on "object", since "nav" < "nobr" < "object". A new entry placed out of order
    // in Elements would make lookups near it miss and return Unlisted.
    const auto found = std::lower_bound(std::begin(Elements), std::end(Elements), name,
                                        [](const ReleaseNotesElement &e, QAnyStringView n) {
                                            // The comparison is case-sensitive, so "P" does not
                                            // find "p". Callers lower the name first;
                                            // ReleaseNotesHaveMarkup calls toLower before Find.
                                            return QAnyStringView::compare(e.name, n) < 0;
                                        });
    // Both checks are needed. A name sorting after "xmp", such as "zz", yields end(), and a near
    // miss like "nobr" yields a different entry ("object"). Either case falls back to Unlisted.
    return found != std::end(Elements) && QAnyStringView::compare(found->name, name) == 0
               ? *found
               : Unlisted;
}
