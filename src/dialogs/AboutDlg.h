#pragma once

#include "framework/ui/WindowEvents.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;
namespace fw {
class ImageWell;
}

// The About box: the program's picture, the local IP address, the version,
// the author's notice, the About text, the web-site and mail links, and the
// system's name and version, above one OK button. It keeps everything set into
// it between showings; each time it comes to the front, Init fills in the
// texts and lays out its lower part.
class AboutDlg : public QDialog, public fw::WindowEvents
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static AboutDlg &instance();
    AboutDlg();

    QPushButton *PBOk() const { return m_PBOk; }
    QLabel *STCopyright() const { return m_STCopyright; }
    QLabel *STVersion() const { return m_STVersion; }
    QLabel *STLocalIP() const { return m_STLocalIP; }
    fw::ImageWell *ImageWell1() const { return m_ImageWell1; }
    // The invitation to visit the web site for updates, and the site's link;
    // the application shows both only while the machine is connected.
    QLabel *STUpdate() const { return m_STUpdate; }
    QLabel *STURL() const { return m_STURL; }
    QTextEdit *EFAbout() const { return m_EFAbout; }
    // The line above the author's mail link, and the link (the author's name);
    // the application sets both texts.
    QLabel *STemailTo() const { return m_STemailTo; }
    QLabel *STmailName() const { return m_STmailName; }
    QLabel *STSystem() const { return m_STSystem; }
    QLabel *STSystemName() const { return m_STSystemName; }

    // Shows the box and returns once OK has hidden it.
    void ShowModal();

    // Hides the box; it keeps everything set into it.
    void PBOk_Action();
    // The links open their address with the desktop's handler.
    void STURL_MouseDown();
    void STmailName_MouseDown();
    void STSystem_Open();
    void STSystemName_Open();

    // The title and texts in the current language, and the chain of the lower
    // controls hung from the web-site link, with the window's height after it.
    void Init();

    void Event_Open() override;
    void Event_Activate() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    QLabel *addLabel(const char *name, const QString &text, const QRect &geometry, int textSize);
    void makeLink(QLabel *label);

    QPushButton *m_PBOk = nullptr;
    QLabel *m_STCopyright = nullptr;
    QLabel *m_STVersion = nullptr;
    QLabel *m_STLocalIP = nullptr;
    fw::ImageWell *m_ImageWell1 = nullptr;
    QLabel *m_STUpdate = nullptr;
    QLabel *m_STURL = nullptr;
    QTextEdit *m_EFAbout = nullptr;
    QLabel *m_STemailTo = nullptr;
    QLabel *m_STmailName = nullptr;
    QLabel *m_STSystem = nullptr;
    QLabel *m_STSystemName = nullptr;
};
