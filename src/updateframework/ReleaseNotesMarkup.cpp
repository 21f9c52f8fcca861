#include "updateframework/ReleaseNotesMarkup.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The elements whose kind changes where Qt places them or what it builds of
// them; every other element of Qt's list is Other.
enum class Kind {
    Unknown,
    Other,
    Body,
    Caption,
    Dd,
    Dl,
    Dt,
    Head,
    Li,
    Ol,
    P,
    Style,
    Table,
    Tbody,
    Td,
    Tfoot,
    Th,
    Thead,
    Tr,
    Ul,
    // Those that never hold anything.
    Br,
    Hr,
    Img,
    Meta,
};

// How Qt lays an element out; None shows nothing, and is passed on to all
// that the element holds.
enum class Display { Inline, Block, Table, None };

struct ElementInfo
{
    QLatin1StringView name;
    Kind kind;
    Display display;
};

// Qt 6.4's elements, sorted by name.
constexpr ElementInfo Elements[] = {
    {"a"_L1, Kind::Other, Display::Inline},
    {"address"_L1, Kind::Other, Display::Inline},
    {"b"_L1, Kind::Other, Display::Inline},
    {"big"_L1, Kind::Other, Display::Inline},
    {"blockquote"_L1, Kind::Other, Display::Block},
    {"body"_L1, Kind::Body, Display::Block},
    {"br"_L1, Kind::Br, Display::Inline},
    {"caption"_L1, Kind::Caption, Display::Block},
    {"center"_L1, Kind::Other, Display::Block},
    {"cite"_L1, Kind::Other, Display::Inline},
    {"code"_L1, Kind::Other, Display::Inline},
    {"dd"_L1, Kind::Dd, Display::Block},
    {"dfn"_L1, Kind::Other, Display::Inline},
    {"div"_L1, Kind::Other, Display::Block},
    {"dl"_L1, Kind::Dl, Display::Block},
    {"dt"_L1, Kind::Dt, Display::Block},
    {"em"_L1, Kind::Other, Display::Inline},
    {"font"_L1, Kind::Other, Display::Inline},
    {"h1"_L1, Kind::Other, Display::Block},
    {"h2"_L1, Kind::Other, Display::Block},
    {"h3"_L1, Kind::Other, Display::Block},
    {"h4"_L1, Kind::Other, Display::Block},
    {"h5"_L1, Kind::Other, Display::Block},
    {"h6"_L1, Kind::Other, Display::Block},
    {"head"_L1, Kind::Head, Display::None},
    {"hr"_L1, Kind::Hr, Display::Block},
    {"html"_L1, Kind::Other, Display::Inline},
    {"i"_L1, Kind::Other, Display::Inline},
    {"img"_L1, Kind::Img, Display::Inline},
    {"kbd"_L1, Kind::Other, Display::Inline},
    {"li"_L1, Kind::Li, Display::Block},
    {"link"_L1, Kind::Other, Display::None},
    {"meta"_L1, Kind::Meta, Display::None},
    {"nobr"_L1, Kind::Other, Display::Inline},
    {"ol"_L1, Kind::Ol, Display::Block},
    {"p"_L1, Kind::P, Display::Block},
    {"pre"_L1, Kind::Other, Display::Block},
    {"qt"_L1, Kind::Body, Display::Block},
    {"s"_L1, Kind::Other, Display::Inline},
    {"samp"_L1, Kind::Other, Display::Inline},
    {"script"_L1, Kind::Other, Display::None},
    {"small"_L1, Kind::Other, Display::Inline},
    {"span"_L1, Kind::Other, Display::Inline},
    {"strong"_L1, Kind::Other, Display::Inline},
    {"style"_L1, Kind::Style, Display::None},
    {"sub"_L1, Kind::Other, Display::Inline},
    {"sup"_L1, Kind::Other, Display::Inline},
    {"table"_L1, Kind::Table, Display::Table},
    {"tbody"_L1, Kind::Tbody, Display::Table},
    {"td"_L1, Kind::Td, Display::Block},
    {"tfoot"_L1, Kind::Tfoot, Display::Table},
    {"th"_L1, Kind::Th, Display::Block},
    {"thead"_L1, Kind::Thead, Display::Table},
    {"title"_L1, Kind::Other, Display::None},
    {"tr"_L1, Kind::Tr, Display::Table},
    {"tt"_L1, Kind::Other, Display::Inline},
    {"u"_L1, Kind::Other, Display::Inline},
    {"ul"_L1, Kind::Ul, Display::Block},
    {"var"_L1, Kind::Other, Display::Inline},
};

const ElementInfo *Lookup(const QString &name)
{
    const auto found = std::lower_bound(
        std::begin(Elements), std::end(Elements), name,
        [](const ElementInfo &e, const QString &n) { return QStringView(n).compare(e.name) > 0; });
    return found != std::end(Elements) && QStringView(name).compare(found->name) == 0 ? found
                                                                                      : nullptr;
}

bool IsVoid(Kind kind)
{
    return kind == Kind::Br || kind == Kind::Hr || kind == Kind::Img || kind == Kind::Meta;
}

// Whether Qt lets an element of this kind stand inside one of that kind.
bool AllowedIn(Kind kind, Kind parent)
{
    switch (kind) {
    case Kind::Dd:
    case Kind::Dt:
        return parent == Kind::Dl;
    case Kind::Tr:
        return parent == Kind::Table || parent == Kind::Thead || parent == Kind::Tbody
               || parent == Kind::Tfoot;
    case Kind::Th:
    case Kind::Td:
        return parent == Kind::Tr;
    case Kind::Thead:
    case Kind::Tbody:
    case Kind::Tfoot:
    case Kind::Caption:
        return parent == Kind::Table;
    case Kind::Body:
        return parent != Kind::Head;
    default:
        return true;
    }
}

qint64 SaturatedProduct(qint64 a, qint64 b)
{
    if (a != 0 && b > std::numeric_limits<qint64>::max() / a)
        return std::numeric_limits<qint64>::max();
    return a * b;
}

// A name or value as Qt's parser reads it. Opaque when it holds a character
// reference that only Qt's own table resolves: such a name is no element
// and matches no other name.
struct Word
{
    QString text;
    bool opaque = false;
};

struct Node
{
    int parent = 0;
    Kind kind = Kind::Unknown;
    Display display = Display::Inline;
    // Lower case; empty for the root.
    QString tag;
    // A name that no end tag is known to match (Word::opaque).
    bool opaque = false;
    int depth = 0;
    int tables = 0;
    int lists = 0;
    int colSpan = 1;
    int rowSpan = 1;
};

// The last element with nothing inside (a line break, a picture, a rule, a
// meta element), and whether an end tag of its name could reopen the
// element that held it: Qt reads such an end tag as closing back to that
// element when the picture or line break is the last but one node of its
// tree.
enum class VoidSlot { None, Fresh, MaybeArmed };

class Reader
{
public:
    Reader(QStringView markup, int maxElements)
        : m_text(markup)
        , m_maxElements(maxElements)
    {
        m_nodes.emplace_back();
    }

    ReleaseNotesMarkup read();

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool hasPrefix(QChar c, qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() && m_text[m_pos + ahead] == c;
    }
    void eatSpace();
    Word readWord();
    void readReference(Word &word);
    void readTag();
    void readDeclaration();
    void readEndTag();
    void readStartTag();
    void readAttributes(Node &node);
    int placeUnder(Kind kind, int parent);
    int addNode(Node node);
    void nodeEvent(bool tagged);
    void measureTables();

    QStringView m_text;
    qsizetype m_pos = 0;
    const int m_maxElements;
    std::vector<Node> m_nodes;
    int m_current = 0;
    bool m_stopped = false;
    // Qt's last node: whether it is an element with a name (which nothing
    // takes over), and, if not, whether it may show nothing.
    bool m_lastTagged = true;
    bool m_lastMaybeHidden = false;
    bool m_lastIsStyle = false;
    VoidSlot m_voidSlot = VoidSlot::None;
    QString m_voidTag;
    qint64 m_styleCharacters = 0;
    qint64 m_visits = 0;
    ReleaseNotesMarkup m_shape;
};

ReleaseNotesMarkup Reader::read()
{
    while (!atEnd() && !m_stopped) {
        const QChar c = m_text[m_pos++];
        if (c == u'<')
            readTag();
        else if (m_lastIsStyle)
            ++m_styleCharacters;
    }
    measureTables();
    m_shape.styleWork = SaturatedProduct(m_styleCharacters, m_visits);
    return m_shape;
}

void Reader::eatSpace()
{
    while (!atEnd() && m_text[m_pos].isSpace() && m_text[m_pos] != QChar::ParagraphSeparator)
        ++m_pos;
}

Word Reader::readWord()
{
    Word word;
    if (hasPrefix(u'"')) {
        ++m_pos;
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            if (c == u'"')
                break;
            if (c == u'&')
                readReference(word);
            else
                word.text += c;
        }
    } else if (hasPrefix(u'\'')) {
        ++m_pos;
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            // A quote after a backslash stays in the word.
            if (c == u'\'' && m_text.size() > 1 && m_text[m_pos - 2] != u'\\')
                break;
            word.text += c;
        }
    } else {
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            if (c == u'>' || (c == u'/' && hasPrefix(u'>')) || c == u'<' || c == u'='
                || c.isSpace()) {
                --m_pos;
                break;
            }
            if (c == u'&')
                readReference(word);
            else
                word.text += c;
        }
    }
    return word;
}

// After "&": a numeric reference adds its character; any other reference
// makes the word opaque, and its characters are read on as they stand, where
// they end the word where Qt's reading does too (a name that Qt resolves
// holds only letters and digits).
void Reader::readReference(Word &word)
{
    const qsizetype start = m_pos;
    qsizetype length = 0;
    bool broken = false;
    while (!atEnd()) {
        const QChar c = m_text[m_pos++];
        if (c.isSpace() || m_pos - start > 9) {
            broken = true;
            break;
        }
        if (c == u';')
            break;
        ++length;
    }
    if (!broken && length > 0) {
        QStringView reference = m_text.mid(start, length);
        if (reference.front() != u'#') {
            word.opaque = true;
            m_pos = start;
            return;
        }
        if (length > 1) {
            reference = reference.mid(1);
            int base = 10;
            if (reference.front().toLower() == u'x') {
                reference = reference.mid(1);
                base = 16;
            }
            bool ok = false;
            const uint code = reference.toUInt(&ok, base);
            if (ok) {
                // Qt reads these as the characters of Windows-1252.
                if (code >= 0x80 && code < 0xA0)
                    word.opaque = true;
                else
                    word.text += QStringView(QChar::fromUcs4(code)).toString();
                return;
            }
        }
    }
    m_pos = start;
    word.text += u'&';
}

void Reader::readTag()
{
    eatSpace();
    if (hasPrefix(u'!'))
        readDeclaration();
    else if (hasPrefix(u'/'))
        readEndTag();
    else
        readStartTag();
}

// A comment ("<!--" to "-->") or any other "<!": no node.
void Reader::readDeclaration()
{
    ++m_pos;
    if (hasPrefix(u'-') && hasPrefix(u'-', 1)) {
        m_pos += 2;
        const qsizetype end = m_text.indexOf(u"-->", m_pos);
        m_pos = end >= 0 ? end + 3 : m_text.size();
        return;
    }
    while (!atEnd() && m_text[m_pos++] != u'>') { }
}

void Reader::readEndTag()
{
    ++m_pos;
    const Word word = readWord();
    const QString name = word.text.toLower().trimmed();
    while (!atEnd() && m_text[m_pos++] != u'>') { }
    if (word.opaque)
        return;
    if (name.isEmpty()) {
        // Closes the last node when it has no name: nothing changes.
        if (!m_lastTagged)
            nodeEvent(false);
        return;
    }
    if (m_voidSlot != VoidSlot::None && name == m_voidTag) {
        if (m_voidSlot == VoidSlot::MaybeArmed) {
            m_shape.unforeseeable = true;
            m_stopped = true;
        }
        return;
    }
    int p = m_current;
    while (p != 0 && (m_nodes[p].opaque || m_nodes[p].tag != name))
        p = m_nodes[p].parent;
    if (p == 0)
        return;
    m_current = m_nodes[p].parent;
    nodeEvent(false);
}

void Reader::readStartTag()
{
    const Word word = readWord();
    Node node;
    node.tag = word.text.toLower();
    const ElementInfo *info = word.opaque ? nullptr : Lookup(node.tag);
    if (info) {
        node.kind = info->kind;
        node.display = info->display;
    }
    if (!atEnd() && m_text[m_pos].isSpace())
        readAttributes(node);
    bool closed = false;
    while (!atEnd() && m_text[m_pos] != u'>') {
        if (m_text[m_pos] == u'/')
            closed = true;
        ++m_pos;
    }
    ++m_pos;
    if (++m_shape.elements > m_maxElements) {
        m_shape.tooManyElements = true;
        m_stopped = true;
        return;
    }

    if (node.tag.isEmpty() && !word.opaque) {
        // An element without a name is never the parent of another: Qt takes
        // it as it takes text.
        m_visits += m_nodes[m_current].depth + 1;
        nodeEvent(false);
        return;
    }
    node.opaque = word.opaque;

    if (node.kind == Kind::Caption) {
        // Qt puts a table's caption before the table, and what follows the
        // caption may end up inside a cell of a table before it.
        m_shape.unforeseeable = true;
        m_stopped = true;
        return;
    }
    const int parent = placeUnder(node.kind, m_current);
    const bool parentHidden = m_nodes[parent].display == Display::None;
    if (!info && !m_lastTagged && m_lastMaybeHidden && !parentHidden) {
        // Qt may give this element the node it takes over, which shows
        // nothing when it stood inside an element that shows nothing.
        m_shape.unforeseeable = true;
        m_stopped = true;
        return;
    }
    if (parentHidden)
        node.display = Display::None;
    node.parent = parent;
    const int index = addNode(node);
    m_visits += m_nodes[index].depth;

    if (IsVoid(node.kind) || closed) {
        m_current = parent;
        nodeEvent(false);
        m_lastMaybeHidden = parentHidden;
        if (IsVoid(node.kind)) {
            m_voidSlot = VoidSlot::Fresh;
            m_voidTag = node.tag;
        } else {
            m_voidSlot = VoidSlot::None;
        }
        return;
    }
    m_current = index;
    nodeEvent(true);
    m_lastIsStyle = node.kind == Kind::Style;
}

void Reader::readAttributes(Node &node)
{
    while (!atEnd()) {
        eatSpace();
        if (hasPrefix(u'>') || hasPrefix(u'/'))
            break;
        const Word key = readWord();
        const QString name = key.text.toLower();
        if (name.isEmpty())
            break;
        eatSpace();
        Word value;
        value.text = QStringLiteral("1");
        if (hasPrefix(u'=')) {
            ++m_pos;
            eatSpace();
            value = readWord();
        }
        if (value.text.isEmpty() || key.opaque || (node.kind != Kind::Td && node.kind != Kind::Th))
            continue;
        bool ok = false;
        const int number = value.text.toInt(&ok);
        if (name == u"colspan") {
            if (value.opaque)
                node.colSpan = 20480;
            else if (ok)
                node.colSpan = std::clamp(number, 1, 20480);
        } else if (name == u"rowspan") {
            if (value.opaque)
                node.rowSpan = std::numeric_limits<int>::max();
            else if (ok)
                node.rowSpan = std::max(1, number);
        }
    }
}

// Where Qt places a new element of this kind, opened inside parent: the
// element it is put in, after any table and row that Qt implies for it.
int Reader::placeUnder(Kind kind, int parent)
{
    const auto inside = [this](int p, Kind k) {
        while (p != 0 && m_nodes[p].kind != k)
            p = m_nodes[p].parent;
        return p != 0;
    };
    const auto implied = [this](Kind k, int p) {
        Node node;
        node.kind = k;
        node.tag = k == Kind::Table ? QStringLiteral("table") : QStringLiteral("tr");
        node.parent = p;
        ++m_shape.elements;
        return addNode(node);
    };
    int p = parent;
    if (kind == Kind::Td && !inside(p, Kind::Tr))
        p = implied(Kind::Tr, implied(Kind::Table, p));
    if (kind == Kind::Tr && !inside(p, Kind::Table))
        p = implied(Kind::Table, p);
    if (kind == Kind::P) {
        int block = p;
        while (block != 0 && m_nodes[block].display != Display::Block)
            block = m_nodes[block].parent;
        if (block != 0 && m_nodes[block].kind == Kind::P)
            p = block;
    }
    if ((kind == Kind::P || kind == Kind::Li) && m_nodes[p].kind == kind)
        p = m_nodes[p].parent;
    while ((p != 0 && !AllowedIn(kind, m_nodes[p].kind)) || IsVoid(m_nodes[p].kind))
        p = m_nodes[p].parent;
    return p;
}

int Reader::addNode(Node node)
{
    const Node &parent = m_nodes[node.parent];
    node.depth = parent.depth + 1;
    node.tables = parent.tables + (node.kind == Kind::Table ? 1 : 0);
    node.lists = parent.lists + (node.kind == Kind::Ul || node.kind == Kind::Ol ? 1 : 0);
    m_shape.depth = std::max(m_shape.depth, node.depth);
    m_shape.tableDepth = std::max(m_shape.tableDepth, node.tables);
    m_shape.listDepth = std::max(m_shape.listDepth, node.lists);
    m_nodes.push_back(std::move(node));
    return int(m_nodes.size()) - 1;
}

// Qt makes a node, or takes over its last one when that is text: tagged says
// whether the new last node is an element with a name.
void Reader::nodeEvent(bool tagged)
{
    m_lastIsStyle = false;
    if (m_voidSlot != VoidSlot::None)
        m_voidSlot = m_lastTagged ? VoidSlot::None : VoidSlot::MaybeArmed;
    if (!tagged && m_lastTagged)
        m_lastMaybeHidden = m_nodes[m_current].display == Display::None;
    else if (!tagged)
        m_lastMaybeHidden = m_lastMaybeHidden || m_nodes[m_current].display == Display::None;
    m_lastTagged = tagged;
}

// Each table's grid as Qt lays it out: its rows (those in it, and in its
// head, body and foot), and as many columns as its widest row takes, where
// a cell that spans rows takes its columns in the rows below too.
void Reader::measureTables()
{
    std::vector<std::vector<int>> children(m_nodes.size());
    for (int i = 1; i < int(m_nodes.size()); ++i)
        children[m_nodes[i].parent].push_back(i);
    constexpr qint64 MostColumns = 1 << 20;
    struct Span
    {
        qint64 row = 0;
        qint64 rowSpan = 0;
        int colSpan = 0;
    };
    for (int t = 1; t < int(m_nodes.size()); ++t) {
        if (m_nodes[t].kind != Kind::Table)
            continue;
        std::vector<int> rows;
        for (int child : children[t]) {
            const Kind kind = m_nodes[child].kind;
            if (kind == Kind::Tr) {
                rows.push_back(child);
            } else if (kind == Kind::Thead || kind == Kind::Tbody || kind == Kind::Tfoot) {
                for (int row : children[child]) {
                    if (m_nodes[row].kind == Kind::Tr)
                        rows.push_back(row);
                }
            }
        }
        std::vector<Span> spans;
        qint64 columns = 0;
        qint64 row = 0;
        for (int r : rows) {
            qint64 column = 0;
            for (int cell : children[r]) {
                const Node &c = m_nodes[cell];
                if (c.kind != Kind::Td && c.kind != Kind::Th)
                    continue;
                while (column < qint64(spans.size())
                       && spans[column].row + spans[column].rowSpan > row)
                    column += std::max(1, spans[column].colSpan);
                const qint64 first = column;
                column += c.colSpan;
                if (column > MostColumns) {
                    m_shape.tableCells = std::numeric_limits<qint64>::max();
                    return;
                }
                if (column > qint64(spans.size()))
                    spans.resize(column);
                for (qint64 i = first; i < column; ++i)
                    spans[i] = {row, c.rowSpan, c.colSpan};
            }
            columns = std::max(columns, column);
            ++row;
        }
        const int around = m_nodes[t].tables - 1;
        const qint64 weight
            = around >= 62 ? std::numeric_limits<qint64>::max() : qint64(1) << around;
        const qint64 cells = SaturatedProduct(SaturatedProduct(row, columns), weight);
        m_shape.tableCells = cells > std::numeric_limits<qint64>::max() - m_shape.tableCells
                                 ? std::numeric_limits<qint64>::max()
                                 : m_shape.tableCells + cells;
    }
}

} // namespace

ReleaseNotesMarkup ReleaseNotesMarkup::Measure(QStringView markup, int maxElements)
{
    return Reader(markup, maxElements).read();
}
