// libxml2's HTML parser reads the notes, rather than gumbo (both are in
// Debian): it builds its tree without recursing over it and stops at 256
// elements inside one another, and it read every hostile input tried within
// milliseconds. Gumbo 0.10 took seconds and hundreds of megabytes for a few
// thousand elements inside one another (32 KB of "<b>"), and aborted on
// 100,000; it is no longer maintained.
#include "updateframework/ReleaseNotesHtml.h"

#include "framework/core/ClusterTrimmer.h"
#include "framework/core/TextControls.h"
#include "updateframework/ReleaseNotesDocument.h"
#include "updateframework/ReleaseNotesElement.h"
#include "updateframework/Xml2Library.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using Kind = ReleaseNotesElement::Kind;
using Notes = ReleaseNotesDocument;

const ReleaseNotesElement &Info(const xmlNode &element)
{
    return ReleaseNotesElement::Find(QUtf8StringView(reinterpret_cast<const char *>(element.name)));
}

bool IsElement(const xmlNode *node, Kind kind)
{
    return node->type == XML_ELEMENT_NODE && Info(*node).kind == kind;
}

QString Text(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

bool IsBlank(const xmlNode *node)
{
    return node->type == XML_TEXT_NODE && Text(node->content).trimmed().isEmpty();
}

// The value of the element's attribute of that name (libxml2 gives the names
// of HTML in lower case), or nothing.
std::optional<QString> Attribute(const xmlNode &element, const char *name)
{
    for (const xmlAttr *attribute = element.properties; attribute; attribute = attribute->next) {
        if (qstrcmp(reinterpret_cast<const char *>(attribute->name), name) != 0)
            continue;
        QString value;
        for (const xmlNode *piece = attribute->children; piece; piece = piece->next)
            value += Text(piece->content);
        return value;
    }
    return std::nullopt;
}

// A whole number of digits alone (blanks around them aside) from least to
// most: "nan", "inf", "1e3", "-1" and "2px" are no such number.
std::optional<int> WholeNumber(const xmlNode &element, const char *name, int least, int most)
{
    const std::optional<QString> value = Attribute(element, name);
    if (!value)
        return std::nullopt;
    const QString digits = value->trimmed();
    if (digits.isEmpty() || digits.size() > 9
        || !std::all_of(digits.begin(), digits.end(),
                        [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int number = digits.toInt();
    if (number < least || !(number <= most))
        return std::nullopt;
    return number;
}

// The longest address that a link keeps.
constexpr int MaxAddressLength = 2048;

// The link's address when it is a valid https address, written in ASCII.
std::optional<QString> SecureAddress(const xmlNode &link)
{
    const std::optional<QString> href = Attribute(link, "href");
    if (!href || !(href->size() <= MaxAddressLength))
        return std::nullopt;
    const QUrl address(href->trimmed(), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != "https"_L1 || address.host().isEmpty())
        return std::nullopt;
    return address.toString(QUrl::FullyEncoded);
}

// What stands around an element as it is written.
struct Context
{
    // Elements written around it, tables and lists among them.
    int depth = 0;
    int tables = 0;
    int lists = 0;
    // Directly inside a list: a list item is one of its items.
    bool inList = false;
    // Inside a link: a link inside it is not one.
    bool inLink = false;
    // Inside preformatted text, where white space shows as it is written.
    bool preformatted = false;
};

bool IsWhiteSpace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The text with each run of white space made one blank, as Qt shows it
// outside preformatted text. Written so, no line end or tab that Qt would
// make a blank takes on the marks that follow it once Qt has read it.
QString Blanked(QStringView text)
{
    QString blanked;
    blanked.reserve(text.size());
    bool white = false;
    for (const QChar c : text) {
        if (!IsWhiteSpace(c))
            blanked += c;
        else if (!white)
            blanked += u' ';
        white = IsWhiteSpace(c);
    }
    return blanked;
}

// A table as it is written: its rows of cells, and what the notes put
// between them (captions, text), which goes before it.
struct TableCell
{
    const xmlNode *element;
    int columns;
    int rows;
};

struct TableShape
{
    std::vector<const xmlNode *> before;
    std::vector<std::vector<TableCell>> rows;
};

class Writer
{
public:
    // The notes' tree rewritten, or nothing beyond a bound.
    std::optional<QString> write(const xmlDoc &document);

private:
    // What is left to write: a node of the tree in its context, or markup.
    struct Step
    {
        const xmlNode *node;
        Context context;
        QString markup;
        // The markup starts a paragraph: it is the start tag of a block, a
        // list, a table or a cell. After an end tag Qt may go on with the
        // paragraph before it ("<div>a</div>b" is one paragraph).
        bool startsParagraph = true;
    };

    bool enter(const xmlNode &node, const Context &context);
    // Writes the element's start tag; its content, in the context it makes;
    // then its end tag.
    bool writeElement(const xmlNode &element, QLatin1StringView name, const QString &attributes,
                      Context inside);
    bool writeTable(const xmlNode &table, const Context &context);
    bool countElement(const Context &inside);
    void pushContent(const xmlNode &element, const Context &inside);
    void pushEndTag(QString markup) { m_steps.push_back({nullptr, {}, std::move(markup), false}); }
    void writeMarkup(const QString &markup, bool startsParagraph);
    // The text of the notes, each letter with at most a few marks on it:
    // the text of a paragraph counts as one, whatever elements it stands in.
    void writeText(QString text, const Context &context);

    std::vector<Step> m_steps;
    QString m_out;
    fw::ClusterTrimmer m_clusters;
    int m_elements = 0;
    qint64 m_tableCells = 0;
};

std::optional<QString> Writer::write(const xmlDoc &document)
{
    for (const xmlNode *node = document.last; node; node = node->prev)
        m_steps.push_back({node, {}, {}});
    while (!m_steps.empty()) {
        const Step step = std::move(m_steps.back());
        m_steps.pop_back();
        if (!step.node)
            writeMarkup(step.markup, step.startsParagraph);
        else if (!enter(*step.node, step.context))
            return std::nullopt;
    }
    return m_out;
}

bool Writer::enter(const xmlNode &node, const Context &context)
{
    if (node.type == XML_TEXT_NODE || node.type == XML_CDATA_SECTION_NODE) {
        writeText(Text(node.content), context);
        return true;
    }
    if (node.type != XML_ELEMENT_NODE)
        return true; // comments, processing instructions
    const ReleaseNotesElement &info = Info(node);
    Context inside = context;
    inside.inList = false;
    switch (info.kind) {
    case Kind::Document:
    case Kind::Transparent:
    case Kind::RowGroup: // outside a table
        pushContent(node, inside);
        return true;
    case Kind::Dropped:
        return true;
    case Kind::Picture:
        writeText(Attribute(node, "alt").value_or(QString()).simplified(), context);
        return true;
    case Kind::LineBreak:
        // A line break within the paragraph, which Qt reads as U+2028.
        writeMarkup("<br />"_L1, false);
        m_clusters.follow(u"\u2028");
        return countElement(context);
    case Kind::Link:
        if (const std::optional<QString> address = SecureAddress(node);
            address && !context.inLink) {
            inside.inLink = true;
            return writeElement(node, info.written, " href=\""_L1 + address->toHtmlEscaped() + u'"',
                                inside);
        }
        pushContent(node, inside);
        return true;
    case Kind::List:
        ++inside.lists;
        inside.inList = true;
        if (!(inside.lists <= Notes::MaxListDepth))
            return false;
        return writeElement(node, info.written, {}, inside);
    case Kind::ListItem:
        return writeElement(node, context.inList ? info.written : "div"_L1, {}, inside);
    case Kind::Table:
        return writeTable(node, context);
    case Kind::Row:
    case Kind::Cell:
        // Outside a table: a block.
        return writeElement(node, "div"_L1, {}, inside);
    case Kind::Preformatted:
        inside.preformatted = true;
        return writeElement(node, info.written, {}, inside);
    case Kind::Block:
    case Kind::Paragraph:
    case Kind::Heading:
    case Kind::Emphasis:
    case Kind::Caption:
        return writeElement(node, info.written, {}, inside);
    }
    return true;
}

bool Writer::writeElement(const xmlNode &element, QLatin1StringView name, const QString &attributes,
                          Context inside)
{
    ++inside.depth;
    if (!countElement(inside))
        return false;
    const Kind kind = Info(element).kind;
    writeMarkup(u'<' + name + attributes + u'>', kind != Kind::Emphasis && kind != Kind::Link);
    pushEndTag("</"_L1 + name + u'>');
    pushContent(element, inside);
    return true;
}

void Writer::writeMarkup(const QString &markup, bool startsParagraph)
{
    m_out += markup;
    if (startsParagraph)
        m_clusters.breakRun();
}

void Writer::writeText(QString text, const Context &context)
{
    // Qt drops a carriage return in preformatted text, and so joins what
    // stands around it.
    if (context.preformatted)
        text.remove(u'\r');
    else
        text = Blanked(text);
    m_out += m_clusters.trimmed(fw::WithoutFrameBounds(text)).toHtmlEscaped();
}

bool Writer::countElement(const Context &inside)
{
    ++m_elements;
    return m_elements <= Notes::MaxElements && inside.depth <= Notes::MaxDepth;
}

void Writer::pushContent(const xmlNode &element, const Context &inside)
{
    for (const xmlNode *child = element.last; child; child = child->prev)
        m_steps.push_back({child, inside, {}});
}

// The rows and cells of the table, those inside its row groups and cells
// outside any row (one row for each run of them) included.
TableShape Shape(const xmlNode &table)
{
    TableShape shape;
    bool looseCells = false;
    const auto addCell = [&shape](const xmlNode *cell) {
        const int columns = WholeNumber(*cell, "colspan", 1, Notes::MaxSpan).value_or(1);
        const int rows = WholeNumber(*cell, "rowspan", 1, Notes::MaxSpan).value_or(1);
        shape.rows.back().push_back({cell, columns, rows});
    };
    const auto addRow = [&](const xmlNode *row) {
        shape.rows.emplace_back();
        looseCells = false;
        for (const xmlNode *node = row->children; node; node = node->next) {
            if (IsElement(node, Kind::Cell))
                addCell(node);
            else if (!IsBlank(node) && !IsElement(node, Kind::Dropped))
                shape.before.push_back(node);
        }
    };
    const auto add = [&](const xmlNode *node) {
        if (IsElement(node, Kind::Row)) {
            addRow(node);
        } else if (IsElement(node, Kind::Cell)) {
            if (!looseCells)
                shape.rows.emplace_back();
            looseCells = true;
            addCell(node);
        } else if (!IsBlank(node) && !IsElement(node, Kind::Dropped)) {
            shape.before.push_back(node);
        }
    };
    for (const xmlNode *node = table.children; node; node = node->next) {
        if (IsElement(node, Kind::RowGroup)) {
            looseCells = false;
            for (const xmlNode *inGroup = node->children; inGroup; inGroup = inGroup->next)
                add(inGroup);
            looseCells = false;
        } else {
            add(node);
        }
    }
    std::erase_if(shape.rows, [](const std::vector<TableCell> &row) { return row.empty(); });
    // A cell spans no further down than its table goes.
    for (std::size_t row = 0; row < shape.rows.size(); ++row) {
        for (TableCell &cell : shape.rows[row])
            cell.rows = std::min(cell.rows, int(shape.rows.size() - row));
    }
    return shape;
}

// The places of the table's grid: its rows by its columns, spans counted in
// every place they cover; more than `most` once it has more.
qint64 GridPlaces(const TableShape &shape, qint64 most)
{
    qint64 spanned = 0;
    for (const auto &row : shape.rows) {
        for (const TableCell &cell : row)
            spanned += qint64(cell.columns) * cell.rows;
        if (spanned > most)
            return spanned;
    }
    // For each column, how many more rows a cell above covers.
    std::vector<int> covered;
    for (const auto &row : shape.rows) {
        std::size_t column = 0;
        for (const TableCell &cell : row) {
            while (column < covered.size() && covered[column] > 0)
                ++column;
            covered.resize(std::max(covered.size(), column + cell.columns), 0);
            std::fill_n(covered.begin() + column, cell.columns, cell.rows);
            column += cell.columns;
        }
        for (int &rows : covered)
            rows = std::max(0, rows - 1);
    }
    return qint64(shape.rows.size()) * qint64(covered.size());
}

bool Writer::writeTable(const xmlNode &table, const Context &context)
{
    const TableShape shape = Shape(table);
    Context inside = context;
    inside.inList = false;
    ++inside.tables;
    if (!(inside.tables <= Notes::MaxTableDepth))
        return false;
    // Laying a table out takes twice as long for every table around it.
    m_tableCells += GridPlaces(shape, Notes::MaxTableCells) << context.tables;
    if (!(m_tableCells <= Notes::MaxTableCells))
        return false;

    std::vector<Step> steps;
    if (!shape.before.empty()) {
        Context before = context;
        before.inList = false;
        ++before.depth;
        if (!countElement(before))
            return false;
        steps.push_back({nullptr, {}, "<div>"_L1});
        for (const xmlNode *node : shape.before)
            steps.push_back({node, before, {}});
        steps.push_back({nullptr, {}, "</div>"_L1, false});
    }
    if (!shape.rows.empty()) {
        QString start = "<table"_L1;
        for (const char *name : {"border", "cellspacing", "cellpadding"}) {
            if (const std::optional<int> size = WholeNumber(table, name, 0, Notes::MaxSpacing))
                start += u' ' + QLatin1StringView(name) + "=\""_L1 + QString::number(*size) + u'"';
        }
        inside.depth += 3; // table, row, cell
        if (!countElement(inside))
            return false;
        steps.push_back({nullptr, {}, start + u'>'});
        for (const auto &row : shape.rows) {
            if (!countElement(inside))
                return false;
            steps.push_back({nullptr, {}, "<tr>"_L1});
            for (const TableCell &cell : row) {
                if (!countElement(inside))
                    return false;
                const QLatin1StringView name = Info(*cell.element).written;
                QString cellStart = u'<' + name;
                if (cell.columns > 1)
                    cellStart += " colspan=\""_L1 + QString::number(cell.columns) + u'"';
                if (cell.rows > 1)
                    cellStart += " rowspan=\""_L1 + QString::number(cell.rows) + u'"';
                steps.push_back({nullptr, {}, cellStart + u'>'});
                for (const xmlNode *node = cell.element->children; node; node = node->next)
                    steps.push_back({node, inside, {}});
                steps.push_back({nullptr, {}, "</"_L1 + name + u'>', false});
            }
            steps.push_back({nullptr, {}, "</tr>"_L1, false});
        }
        steps.push_back({nullptr, {}, "</table>"_L1, false});
    }
    std::move(steps.rbegin(), steps.rend(), std::back_inserter(m_steps));
    return true;
}

struct Xml2Deleter
{
    void operator()(htmlParserCtxt *context) const { Xml2()->freeParserContext(context); }
    void operator()(xmlDoc *document) const { Xml2()->freeDocument(document); }
};

} // namespace

bool ReleaseNotesHaveMarkup(QStringView notes)
{
    // A start or end tag, its attributes without angle brackets, or a
    // document type.
    static const QRegularExpression tag(
        QStringLiteral(R"(<(?:!doctype\s[^<>]*|/?([a-z][a-z0-9]*)(?:\s[^<>]*)?/?)>)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator matches = tag.globalMatch(notes);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (!match.hasCaptured(1))
            return true;
        const ReleaseNotesElement &element = ReleaseNotesElement::Find(match.captured(1).toLower());
        if (element.isListed() && element.kind != Kind::Dropped)
            return true;
    }
    return false;
}

std::optional<QString> RewrittenReleaseNotes(QStringView notes)
{
    const Xml2Library *xml2 = Xml2();
    if (!xml2)
        return std::nullopt;
    const QByteArray bytes = notes.toUtf8();
    const std::unique_ptr<htmlParserCtxt, Xml2Deleter> context(xml2->newParserContext());
    if (!context)
        return std::nullopt;
    const std::unique_ptr<xmlDoc, Xml2Deleter> document(
        xml2->readMemory(context.get(), bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                         HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                             | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD));
    // The parser stops where elements stand too deep inside one another, and
    // drops the rest.
    if (!document || context->disableSAX)
        return std::nullopt;
    return Writer().write(*document);
}
