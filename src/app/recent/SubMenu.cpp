/*
 * Builds the entries of the recent-files submenu and acts on the one chosen. Event_Action reads
 * the row from the tag, then opens, removes or erases through the recent-files module. It writes
 * the preferences after a removal or an erase.
 */
#include "app/recent/SubMenu.h"

#include "app/App.h"
#include "app/recent/RecentFilesModule.h"
#include "app/texts/AppTextsModule.h"
#include "framework/core/Guard.h"
#include "framework/ui/MessageBox.h"
#include "framework/widgets/ListBox.h"

SubMenu::SubMenu(const QString &text, int tag, Role role, QObject *parent)
    : QAction(text, parent)
    , m_tag(tag)
    , m_role(role)
{
    // NoRole keeps Qt from moving an entry to another menu because of its text.
    setMenuRole(QAction::NoRole);
    // A "-" entry is the framework's separator line; Qt draws a separator's
    // text as a heading, so it has none.
    if (role == Separator) {
        setSeparator(true);
        setText(QString());
    }
    connect(this, &QAction::triggered, this, fw::Guarded([this] { Event_Action(); }));
}

bool SubMenu::Event_Action()
{
    fw::ListBox &list = Recents();
    // A tag of 3 gives row 2.
    const int row = m_tag - 1;
    switch (m_role) {
    case Erase:
        if (fw::MsgBox(TxtConfirmEraseRecents, fw::MsgButtonsYesNo + fw::MsgIconExclamation,
                       TxtEraseRecentList)
            == MsgResultYes) {
            EraseRecentList();
            App::instance().WritePreferences();
        }
        return true;
    case Open: {
        const fw::FolderItem file(list.Cell(row, 1));
        if (!file.isNull())
            App::instance().ReadThisFile(file);
        return true;
    }
    case Remove:
        // The tag may point past the end if rows went since the submenu was built, so the row is
        // checked first; removing a row leaves the remaining rows in sorted order.
        if (row >= 0 && row < list.RowCount()) {
            list.RemoveRow(row);
            RecentCount = list.RowCount();
            BuildRecentMenu();
            App::instance().WritePreferences();
        }
        return true;
    case File:
    case Separator:
        break;
    }
    return false;
}
