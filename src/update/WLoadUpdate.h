#pragma once

#include "framework/ui/WindowEvents.h"

#include <QDialog>

class DesktopFile;
class QLabel;
class QProgressBar;
class QPushButton;

// The download window: fetches DownloadURL into a new file on the Desktop,
// shows the progress as a bar and a percentage, then its verdict: a transfer
// error with libcurl's number, a completed transfer below 512 announced bytes
// as failed (with a beep), any other as succeeded with an Update button. Only
// a successful download keeps its file. It is made hidden, with the update
// texts, on first use; nothing shows it.
class WLoadUpdate : public QDialog, public fw::WindowEvents
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static WLoadUpdate &instance();
    WLoadUpdate();

    QLabel *LabelUrl() const { return m_LabelUrl; }
    QLabel *Result() const { return m_Result; }
    QProgressBar *PBProgress() const { return m_PBProgress; }
    QPushButton *PBGo() const { return m_PBGo; }
    QPushButton *PBCancel() const { return m_PBCancel; }
    QPushButton *PBUpdate() const { return m_PBUpdate; }

    void PBGo_Action();
    void PBCancel_Action();
    void PBUpdate_Action();
    // Brings the window to its ready state: no verdict, the bar at 0, the
    // address shown, Go and Cancel offered.
    void Event_Activate() override;

    // Creates the target file on the Desktop under DownloadFileName, or the
    // next free name, and downloads into it.
    void Download();
    // Runs the transfer from url into file and shows the verdict; unless the
    // download succeeded, the file is deleted (DesktopFile::Delete). The user
    // interface waits until the transfer has ended.
    void DoDownload(const QString &url, DesktopFile &file);

    // True only after a download judged successful.
    bool IsOk = false;

private:
    void Layout();
    void CreateControls();

    QLabel *m_LabelUrl = nullptr;
    QLabel *m_Result = nullptr;
    QProgressBar *m_PBProgress = nullptr;
    QPushButton *m_PBGo = nullptr;
    QPushButton *m_PBCancel = nullptr;
    QPushButton *m_PBUpdate = nullptr;
};
