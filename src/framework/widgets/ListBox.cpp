/*
 * Wraps a QTreeWidget as a flat list. Each row is a top-level item, and the header and the root
 * decoration are hidden so only rows of cells show.
 */
#include "framework/widgets/ListBox.h"

#include <algorithm>

namespace fw {

ListBox::ListBox(int columnCount, QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(columnCount);
    setHeaderHidden(true);
    setRootIsDecorated(false);
}

void ListBox::AddRow(const QString &text)
{
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, text);
}

void ListBox::AddRows(const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &cells : rows)
        items.append(new QTreeWidgetItem(cells));
    addTopLevelItems(items);
}

QString ListBox::Cell(int row, int column) const
{
    // topLevelItem gives null for a row out of range, so this returns an empty string and SetCell
    // does nothing.
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void ListBox::SetCell(int row, int column, const QString &text)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setText(column, text);
}

void ListBox::RemoveRow(int row)
{
    // An out-of-range row gives null, and deleting null does nothing.
    delete takeTopLevelItem(row);
}

void ListBox::DeleteAllRows()
{
    clear();
}

void ListBox::SortOn(int column)
{
    // The rows are taken out, sorted and added back. stable_sort keeps rows of equal text in their
    // order: "b", "A", "a" becomes "A", "a", "b".
    QList<QTreeWidgetItem *> rows = invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(), [column](auto *a, auto *b) {
        return QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive) < 0;
    });
    addTopLevelItems(rows);
}

} // namespace fw
