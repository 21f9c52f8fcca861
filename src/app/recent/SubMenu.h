#pragma once

#include <QAction>

// An entry of the File menu's recent-files submenu. Its tag is the row + 1
// of the file it stands for (0 for the separator and the erase entry); its
// role, fixed when the submenu is built, decides what choosing it does, so
// that entries built in one language still work after a change of language.
class SubMenu : public QAction
{
    Q_OBJECT
public:
    enum Role {
        File, // a file's entry, holding its Open and Remove entries
        Open,
        Remove,
        Separator,
        Erase,
    };

    SubMenu(const QString &text, int tag, Role role, QObject *parent);

    int Tag() const { return m_tag; }
    Role role() const { return m_role; }

    // What choosing the entry does; true when it was handled (every role but
    // File and Separator).
    bool Event_Action();

private:
    int m_tag;
    Role m_role;
};
