#pragma once

#include <QStringView>

// The shape of the element tree that Qt's rich-text parser (Qt 6.4) builds
// of HTML, found without building it: the markup is read as that parser reads
// it (every "<" opens a tag, comments and declarations, quoted names and
// values, character references in names, tag names in any case), and its
// elements are placed as it places them (an implied table around a lone cell
// or row, a paragraph or list item that closes the one before, a row or cell
// that moves up to its table or row, end tags that close every element up to
// the one they name). The figures are never below those of the tree that Qt
// builds. Where that tree cannot be foreseen from the markup alone (an end tag
// of a picture, a line break, a rule or a meta element, which Qt may read as
// reopening an element closed before), the shape says so.
struct ReleaseNotesMarkup
{
    // Reads at most maxElements elements: once more are read, it stops and
    // sets tooManyElements.
    static ReleaseNotesMarkup Measure(QStringView markup, int maxElements);

    // Every element, those that Qt implies included.
    int elements = 0;
    bool tooManyElements = false;
    // The most elements open inside one another.
    int depth = 0;
    // The most tables inside one another, and lists (ul, ol).
    int tableDepth = 0;
    int listDepth = 0;
    // The cells of every table's grid (its rows by its columns, spanned
    // cells counted in every place they cover), each table's counted twice
    // for every table around it, as laying it out takes.
    qint64 tableCells = 0;
    // Style sheets: their length in characters, times the elements that
    // they are matched against, each counted once for itself and once for
    // every element around it.
    qint64 styleWork = 0;
    bool unforeseeable = false;
};
