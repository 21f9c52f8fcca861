#pragma once

#include <QTreeWidget>

namespace fw {

// A list of rows of text cells.
class ListBox : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListBox(int columnCount = 1, QWidget *parent = nullptr);

    int RowCount() const { return topLevelItemCount(); }
    // Appends a row whose first cell is text.
    void AddRow(const QString &text);
    // Appends rows at once, each given by its cells.
    void AddRows(const QList<QStringList> &rows);
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString &text);
    void RemoveRow(int row);
    void DeleteAllRows();
    // Sorts the rows ascending on a column, ignoring letter case.
    void SortOn(int column);
};

} // namespace fw
