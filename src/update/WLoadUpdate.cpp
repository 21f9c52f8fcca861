/*
 * Builds and drives the download window: two plain-text labels, a hidden progress bar and three
 * buttons, each wired to its action. Event_Activate puts the window back to ready. Go calls
 * Download, which derives the file's base name, creates the Desktop file and hands it to
 * DoDownload. DoDownload runs the transfer, shows the verdict and sets IsOk and the buttons by its
 * outcome. Cancel clears IsOk and hides the window; Update only hides it, so IsOk stays as the
 * download left it.
 */
#include "update/WLoadUpdate.h"

#include "app/texts/AppTextsModule.h"
#include "framework/core/Guard.h"
#include "framework/ui/Beep.h"
#include "framework/ui/Screens.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "update/DesktopFile.h"
#include "update/DownloadCURL.h"
#include "update/DownloadRules.h"
#include "update/UpdateModule.h"
#include "update/UpdateTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The height of the progress bar, whatever the interface.
constexpr int ProgressBarHeight = 15;

void SetHeight(QWidget *control, int height)
{
    control->resize(control->width(), height);
}

QLabel *NewLabel(const QString &name, const QRect &geometry, Qt::Alignment alignment,
                 QWidget *parent)
{
    // Every label starts with the same placeholder. Event_Activate replaces LabelUrl's text with
    // DownloadURL and clears Result.
    auto *label = new QLabel(QStringLiteral("Sans_titre"), parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // Addresses, file names and error texts come from outside: never markup.
    label->setTextFormat(Qt::PlainText);
    // Vertical centring is added to whichever horizontal alignment the caller gives.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

WLoadUpdate &WLoadUpdate::instance()
{
    return fw::Instance<WLoadUpdate>();
}

WLoadUpdate::WLoadUpdate()
{
    setObjectName(QStringLiteral("WLoadUpdate"));
    Layout();
    CreateControls();
    ApplyWLoadUpdateTexts(*this);
}

void WLoadUpdate::Layout()
{
    setWindowTitle(QStringLiteral("Sans_titre"));
    // Stored with a minimise button, which a modal frame never shows.
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::MovableModal,
                               .closeBox = true,
                               .minimiseButton = true,
                               .resizable = true});
    // Shown modally, the window blocks input to the application's other windows until it is
    // hidden.
    setModal(true);
    resize(600, 142);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    fw::Screens::CentreOnMainScreen(this);
}

void WLoadUpdate::CreateControls()
{
    m_LabelUrl = NewLabel(QStringLiteral("LabelUrl"), QRect(20, 14, 564, 20), Qt::AlignLeft, this);
    m_Result = NewLabel(QStringLiteral("Result"), QRect(20, 72, 564, 20), Qt::AlignHCenter, this);

    m_PBProgress = new QProgressBar(this);
    m_PBProgress->setObjectName(QStringLiteral("PBProgress"));
    m_PBProgress->setGeometry(20, 46, 564, ProgressBarHeight);
    m_PBProgress->setRange(0, 100);
    m_PBProgress->setValue(0);
    m_PBProgress->setTextVisible(false);
    m_PBProgress->hide();

    // Each entry binds a reference to its member pointer, so assigning b.button in the loop fills
    // m_PBGo, m_PBCancel and m_PBUpdate. Only Go starts visible.
    const struct
    {
        QPushButton *&button;
        const char *name;
        QRect geometry;
        const char *caption;
        bool visible;
        void (WLoadUpdate::*action)();
    } buttons[] = {
        {m_PBGo,
         "PBGo",
         {20, 104, 186, 22},
         "Télécharger la mise à jour",
         true,
         &WLoadUpdate::PBGo_Action},
        {m_PBCancel,
         "PBCancel",
         {398, 104, 186, 22},
         "Cancel",
         false,
         &WLoadUpdate::PBCancel_Action},
        {m_PBUpdate,
         "PBUpdate",
         {218, 104, 168, 22},
         "Mettre à jour",
         false,
         &WLoadUpdate::PBUpdate_Action},
    };
    for (const auto &b : buttons) {
        b.button = new QPushButton(QString::fromUtf8(b.caption), this);
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setGeometry(b.geometry);
        // No button becomes default by taking focus; Go alone is set as default below, so Enter
        // always means Go.
        b.button->setAutoDefault(false);
        b.button->setVisible(b.visible);
        connect(b.button, &QPushButton::clicked, this,
                fw::Guarded([this, action = b.action] { (this->*action)(); }));
    }
    m_PBGo->setDefault(true);
}

void WLoadUpdate::Event_Activate()
{
    // A success from an earlier download must not carry over, so IsOk is cleared before anything
    // else. Cancel is offered and Update withdrawn.
    IsOk = false;
    SetHeight(m_PBCancel, StdControlHeight);
    SetHeight(m_PBUpdate, StdControlHeight);
    m_PBCancel->show();
    m_PBUpdate->hide();
    m_PBCancel->setText(TxtCancel);
    SetHeight(m_PBGo, StdControlHeight);
    m_PBGo->show();
    SetHeight(m_PBProgress, ProgressBarHeight);
    m_PBProgress->show();
    SetHeight(m_LabelUrl, StdControlHeight);
    SetHeight(m_Result, StdControlHeight);
    m_PBProgress->setValue(0);
    m_Result->clear();
    m_LabelUrl->setText(DownloadURL);
    m_LabelUrl->update();
    // DownloadFile stays empty until Download creates the next target file.
    DownloadFile = fw::FolderItem();
    update();
}

void WLoadUpdate::PBGo_Action()
{
    SetHeight(m_PBProgress, ProgressBarHeight);
    SetHeight(m_LabelUrl, StdControlHeight);
    SetHeight(m_Result, StdControlHeight);
    m_PBProgress->setValue(0);
    m_PBProgress->show();
    Download();
}

void WLoadUpdate::PBCancel_Action()
{
    IsOk = false;
    hide();
}

void WLoadUpdate::PBUpdate_Action()
{
    hide();
}

void WLoadUpdate::Download()
{
    // The first occurrence of the extension is cut from the name, for example "Setup.zip" with
    // ".zip" gives "Setup". An empty extension, or one not found in the name, leaves the name
    // whole.
    QString base = DownloadFileName;
    if (!DownloadExtension.isEmpty()) {
        if (const qsizetype at = base.indexOf(DownloadExtension); at >= 0)
            base.remove(at, DownloadExtension.size());
    }
    // The file object lives only for this call; DoDownload has finished with it before it is
    // destroyed.
    const std::unique_ptr<DesktopFile> file = DesktopFile::Create(base, DownloadExtension);
    DownloadFile = file->item();
    m_Result->clear();
    m_PBProgress->show();
    DoDownload(DownloadURL, *file);
}

void WLoadUpdate::DoDownload(const QString &url, DesktopFile &file)
{
    // Only a download judged successful keeps its file: any other end, an
    // exception included, removes what this transfer created and wrote.
    auto removeFile = qScopeGuard([&file] { file.Delete(); });
    // The scope guard above runs when this method leaves, so a failed file is deleted before
    // Download destroys the file object.
    DownloadCURL transfer;
    transfer.SetBinaryDownLoad(&file.stream());
    transfer.SetOptionURL(url);
    // Perform returns only when the transfer has ended. Its code, the transferred size and the
    // file name together decide the verdict.
    const int code = transfer.Perform();
    const DownloadVerdict verdict = JudgeDownload(code, transfer.Size(), file.name());
    m_Result->setText(verdict.text);
    switch (verdict.outcome) {
    case DownloadVerdict::TransferError:
        IsOk = false;
        m_PBUpdate->hide();
        break;
    case DownloadVerdict::TooSmall:
        fw::Beep();
        IsOk = false;
        m_PBUpdate->hide();
        break;
    // Dismissing the guard is the only path that keeps the file. Go is hidden so the same download
    // cannot run again, and Update is offered instead.
    case DownloadVerdict::Succeeded:
        removeFile.dismiss();
        IsOk = true;
        m_PBUpdate->show();
        m_PBGo->hide();
        break;
    }
    // Whatever the outcome, Cancel stays available and the bar is hidden.
    m_PBCancel->show();
    m_PBProgress->hide();
}
