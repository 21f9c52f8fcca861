#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box.
class AboutDlg : public QDialog
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static AboutDlg &instance();
    AboutDlg();

    // The invitation to visit the web site for updates, and the site's link;
    // both are shown only while the machine is connected.
    QLabel *STUpdate() const { return m_STUpdate; }
    QLabel *STURL() const { return m_STURL; }
    // The line above the author's mail link, and the link (the author's name).
    QLabel *STemailTo() const { return m_STemailTo; }
    QLabel *STmailName() const { return m_STmailName; }
    QPushButton *PBOk() const { return m_PBOk; }

    // Shows the box and returns once OK has hidden it.
    void ShowModal();
    // Hides the box; it keeps everything set into it.
    void PBOk_Action();

private:
    QLabel *addLabel(const char *name, const QString &text, const QRect &geometry, bool link);

    QLabel *m_STUpdate = nullptr;
    QLabel *m_STURL = nullptr;
    QLabel *m_STemailTo = nullptr;
    QLabel *m_STmailName = nullptr;
    QPushButton *m_PBOk = nullptr;
};
