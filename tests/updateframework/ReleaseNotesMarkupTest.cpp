#include "updateframework/ReleaseNotesMarkup.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int Many = 100000;

ReleaseNotesMarkup Measure(const QString &markup)
{
    return ReleaseNotesMarkup::Measure(markup, Many);
}

int TableDepth(QTextFrame *frame)
{
    int deepest = 0;
    for (QTextFrame *child : frame->childFrames())
        deepest
            = std::max(deepest, TableDepth(child) + (qobject_cast<QTextTable *>(child) ? 1 : 0));
    return deepest;
}

// What Qt builds of the markup: its tables and lists inside one another.
struct Built
{
    int tables = 0;
    int lists = 0;
};

Built Build(const QString &markup)
{
    QTextDocument document;
    document.setHtml(markup);
    Built built;
    built.tables = TableDepth(document.rootFrame());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            built.lists = std::max(built.lists, block.textList()->format().indent());
    }
    return built;
}

} // namespace

TEST(ReleaseNotesMarkup, ReadsTagsAsQtReadsThem)
{
    const struct
    {
        const char *markup;
        int tableDepth;
        int listDepth;
    } cases[] = {
        {"<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>", 1, 0},
        {"<table><tr><td><table><tr><td>a</td></tr></table></td></tr></table>", 2, 0},
        {"<TABLE><Tr><tD><TaBlE>a", 2, 0}, // any case
        {"< table>< table>", 2, 0}, // space before the name
        {"<\"table\"><'table'>", 2, 0}, // quoted names
        {"<t&#97;ble><t&#x61;ble>", 2, 0}, // references in the name
        {"<table title='a>b'><table title=\"</table>\">", 2, 0}, // brackets in values
        {"<table title='it\\'s </table>'><table>", 2, 0}, // an escaped quote
        {"<!-- <table> --><table>", 1, 0}, // a comment hides a tag
        {"<!-- <table> <table>", 0, 0}, // up to the end
        {"<!x <table>><table>", 1, 0}, // a declaration ends at ">"
        {"<!-- --><!---><table><table>-->", 0, 0},
        {"<td><td><td>", 1, 0}, // one implied table
        {"<td></tr><td></tr><td>", 3, 0}, // an implied table in each
        {"<table><tr><td>a</table></td></table><table>", 1, 0},
        {"<table></tables><table>", 2, 0}, // no such element
        {"<table/><table/><table>", 1, 0}, // closed at once
        {"<table><b></table><table>", 1, 0}, // closes what it holds
        {"<p><table><p><table>", 1, 0}, // a paragraph closes the one before
        {"<ul><li>a<ul><li>b<ul><li>c</li></ul></li></ul></li></ul>", 0, 3},
        {"<ul><li>a</ul><ul><li>b</ul><ul><li>c</ul>", 0, 1},
        {"<ol><ol><ol><ol><li>a", 0, 4},
        {"1 < 2 and <tablet> <table", 1, 0}, // "<table" at the end opens one
        {"<x&lt;><table></& ><table>", 2, 0}, // a named reference: no end tag matches
    };
    for (const auto &c : cases) {
        const QString markup = QString::fromUtf8(c.markup);
        const ReleaseNotesMarkup shape = Measure(markup);
        EXPECT_EQ(shape.tableDepth, c.tableDepth) << c.markup;
        EXPECT_EQ(shape.listDepth, c.listDepth) << c.markup;
        EXPECT_FALSE(shape.unforeseeable) << c.markup;
        const Built built = Build(markup);
        EXPECT_LE(built.tables, shape.tableDepth) << c.markup;
        EXPECT_LE(built.lists, shape.listDepth) << c.markup;
    }
}

TEST(ReleaseNotesMarkup, CountsWhatQtBuilds)
{
    const struct
    {
        const char *markup;
        int elements;
        qint64 tableCells;
        qint64 styleWork;
        bool unforeseeable;
    } cases[] = {
        {"<table><tr><td>x</td></tr></table>", 3, 1, 0, false},
        {"<td>x", 3, 1, 0, false}, // the table and row that Qt implies
        {"<table><tr><td colspan=3>x<tr><td>y", 5, 6, 0, false},
        {"<table><tr><td rowspan=2>a<td>b<tr><td>c", 6, 4, 0, false},
        {"<table><tr><td colspan=\"&#50;\">a<td>b", 4, 3, 0, false},
        // Twice for the table around it.
        {"<table><tr><td><table><tr><td>a<td>b", 7, 1 + 2 * 2, 0, false},
        // "b{}" against the style, p and b, b inside p.
        {"<style>b{}</style><p><b>x</b></p>", 3, 0, 3 * (1 + 1 + 2), false},
        {"<p>a<br>b</br>c</p>", 2, 0, 0, false},
        {"<p>a<br><b>b</br>c</p>", 3, 0, 0, true},
        {"<p>a<img src=x></p></img>", 2, 0, 0, true},
        {"<table><caption>x</caption></table>", 2, 0, 0, true},
    };
    for (const auto &c : cases) {
        const ReleaseNotesMarkup shape = Measure(QString::fromUtf8(c.markup));
        EXPECT_EQ(shape.unforeseeable, c.unforeseeable) << c.markup;
        if (c.unforeseeable)
            continue;
        EXPECT_EQ(shape.elements, c.elements) << c.markup;
        EXPECT_EQ(shape.tableCells, c.tableCells) << c.markup;
        EXPECT_EQ(shape.styleWork, c.styleWork) << c.markup;
    }
    const ReleaseNotesMarkup stopped
        = ReleaseNotesMarkup::Measure(QStringLiteral("<b>").repeated(11), 10);
    EXPECT_TRUE(stopped.tooManyElements);
    EXPECT_FALSE(
        ReleaseNotesMarkup::Measure(QStringLiteral("<b>").repeated(10), 10).tooManyElements);
}
