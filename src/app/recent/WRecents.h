#pragma once

#include <QDialog>

class QComboBox;
class QMenu;
class QPushButton;

// A small window that offers the recent files in a pop-up, opens the one
// chosen and erases the whole list after a question. Nothing shows it: it
// exists, hidden, with its controls and texts ready.
class WRecents : public QDialog
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static WRecents &instance();
    WRecents();

    QPushButton *PBErase() const { return m_PBErase; }
    QComboBox *PPRecents() const { return m_PPRecents; }

    // True once Init has filled the pop-up; the pop-up acts only then.
    bool CanChange = false;

    // Places the window over the main window and refills it.
    void Event_Activate();
    // The erase button's caption, the heights, and the pop-up refilled with a
    // title row and one row per recent file.
    void Init();

    void PBErase_Action();
    // The user chose a row: a file row opens that file; any choice hides the window.
    void PPRecents_Change();
    // Adds an erase item for the chosen file to the contextual menu; false
    // when the title row is chosen and nothing was added.
    bool PPRecents_ConstructContextualMenu(QMenu *base, int x, int y);

protected:
    void changeEvent(QEvent *event) override;

private:
    void Layout();
    void CreateControls();

    QPushButton *m_PBErase = nullptr;
    QComboBox *m_PPRecents = nullptr;
};
