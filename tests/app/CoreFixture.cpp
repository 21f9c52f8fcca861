/*
 * Lists each row of the recent-files list box as "first cell=second cell", in row order, for tests
 * to compare.
 */
#include "CoreFixture.h"

#include "framework/ListBox.h"

QStringList RecentRows()
{
    QStringList rows;
    const fw::ListBox &list = Recents();
    for (int row = 0; row < list.RowCount(); ++row)
        rows << list.Cell(row, 0) + '=' + list.Cell(row, 1);
    return rows;
}
