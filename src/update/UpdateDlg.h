#pragma once

#include "framework/ui/WindowEvents.h"

#include <QDialog>

#include <memory>

class DesktopFile;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace fw {
class HTMLViewer;
}

// The update dialog of the description page: each activation downloads the
// page at WebAdress into a new file on the Desktop (removed at once when the
// transfer fails), takes its title and shows it, while a label blinks once a
// second; on the 16th second it asks whether to go on. Its Yes, No, Ok and
// Abort buttons record the answer in IsOk, delete the page and hide the
// dialog. It is made hidden, with the update texts, on first use; nothing
// shows it or assigns WebAdress.
class UpdateDlg : public QDialog, public fw::WindowEvents
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static UpdateDlg &instance();
    UpdateDlg();
    ~UpdateDlg() override;

    // The label blinks for this many ticks; the next one asks.
    static constexpr int BlinkingTicks = 15;
    static constexpr int TickMs = 1000;

    fw::HTMLViewer *HTMLViewer1() const { return m_HTMLViewer1; }
    QPushButton *PBNo() const { return m_PBNo; }
    QPushButton *PBYes() const { return m_PBYes; }
    QPushButton *PBOk() const { return m_PBOk; }
    QLabel *STProgramIsUpdate() const { return m_STProgramIsUpdate; }
    QProgressBar *ProgBarURL() const { return m_ProgBarURL; }
    QPushButton *PBAbort() const { return m_PBAbort; }
    QTimer *TimerUpdate() const { return m_TimerUpdate; }

    void HTMLViewer1_DocumentComplete(const QString &url);
    void HTMLViewer1_Error(int errorNumber, const QString &errorMessage);
    void HTMLViewer1_DocumentProgressChanged(const QString &url, int percentageComplete);
    void PBNo_Action();
    void PBYes_Action();
    void PBOk_Action();
    void PBAbort_Action();
    void TimerUpdate_Action();
    void Event_Activate() override;
    void Event_Open() override;

    // Whether the program's version a.b.c is below the web's, comparing the
    // two as the numbers their first three fields make when joined. Versions
    // without three fields give false, after one message per dialog: the
    // description page was not found (which closes the dialog), or the
    // versions are not well formatted.
    bool IsProgVersionLessThanWebVersion(const QString &progVersion, const QString &webVersion);
    void CheckVersion();
    // Stops the search, deletes the page and hides the dialog; IsOk false.
    void DoAbort();
    // Downloads the page at address into a new Desktop file and, when it has
    // a title, shows it. A page over MaximumDescriptionSize fails its
    // transfer and is not read.
    void DownloadDescription(const QString &address);
    void TitleHasChanged(const QString &title);

    bool NoError = false;
    QString ActualProgVersion;
    bool VersionFound = false;
    QString ActualWebVersion;
    QString WebAdress;
    int result = 0;
    bool IsOk = false;
    bool MsgAlreadyPublished = false;
    bool MsgBAlreadyPublished = false;
    int NumberOfTry = 0;
    // The page on the Desktop, from the first download on.
    std::unique_ptr<DesktopFile> fOnDesk;

public slots:
    // No close box and no Cancel button: Escape leaves the dialog open.
    void reject() override { }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A close request from the window manager, which may offer a close all
    // the same, aborts as Abort does.
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    // Every answer: IsOk, the timer stopped, the page deleted, the dialog hidden.
    void Answer(bool ok);

    fw::HTMLViewer *m_HTMLViewer1 = nullptr;
    QPushButton *m_PBNo = nullptr;
    QPushButton *m_PBYes = nullptr;
    QPushButton *m_PBOk = nullptr;
    QLabel *m_STProgramIsUpdate = nullptr;
    QProgressBar *m_ProgBarURL = nullptr;
    QPushButton *m_PBAbort = nullptr;
    QTimer *m_TimerUpdate = nullptr;
};
