/*
 * Runs one search for an update's description page. Event_Activate resets the dialog, starts a
 * one-second timer, downloads the page at WebAdress into a Desktop file and, when the page has a
 * title, hands it to the HTML viewer. The timer blinks the status label and, when the search lasts
 * too long, asks whether to go on. Every button, a close request and a refusal end in Answer,
 * which stops the timer, deletes the page and hides the dialog, leaving the choice in IsOk.
 * IsProgVersionLessThanWebVersion compares version texts; on bad input it may abort or clear
 * UpdateDialogVisible.
 */
#include "update/UpdateDlg.h"

#include "app/App.h"
#include "app/texts/AppTextsModule.h"
#include "controls/VersionCheck.h"
#include "framework/core/Conversions.h"
#include "framework/core/EndOfLine.h"
#include "framework/core/Guard.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/HTMLViewer.h"
#include "update/DesktopFile.h"
#include "update/DownloadCURL.h"
#include "update/DownloadRules.h"
#include "update/UpdateModule.h"
#include "update/UpdateTexts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStringList>
#include <QTimer>

namespace {

// The description page's file on the Desktop.
const QString DescriptionBase = QStringLiteral("DescriptionTumbledrake");
const QString DescriptionExtension = QStringLiteral(".html");

// The viewer keeps these margins to the window's left and right edges.
constexpr int ViewerMargin = 20;

// The number that the first three fields of a version make when joined
// without their dots: "1.10.0" gives 1100.
int JoinedVersionNumber(const QStringList &fields)
{
    return fw::RealToInt(fw::Val(fields[0] + fields[1] + fields[2]));
}

} // namespace

UpdateDlg &UpdateDlg::instance()
{
    return fw::Instance<UpdateDlg>();
}

UpdateDlg::UpdateDlg()
{
    setObjectName(QStringLiteral("UpdateDlg"));
    // The texts come last because ApplyUpdateDlgTexts relabels the buttons that CreateControls
    // makes. Before any language has been applied it changes nothing, so the French captions below
    // and the title set by Layout stay.
    Layout();
    CreateControls();
    ApplyUpdateDlgTexts(*this);
}

UpdateDlg::~UpdateDlg() = default;

void UpdateDlg::Layout()
{
    setWindowTitle(QStringLiteral("Checking update"));
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::MovableModal, .resizable = true});
    setModal(true);
    resize(576, 240);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void UpdateDlg::CreateControls()
{
    m_HTMLViewer1 = new fw::HTMLViewer(this);
    m_HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    m_HTMLViewer1->setGeometry(20, 14, 536, 139);
    m_HTMLViewer1->hide();
    connect(m_HTMLViewer1, &fw::HTMLViewer::DocumentComplete, this,
            [this](const QString &url) { fw::Guard([&] { HTMLViewer1_DocumentComplete(url); }); });
    connect(m_HTMLViewer1, &fw::HTMLViewer::Error, this, [this](int code, const QString &text) {
        fw::Guard([&] { HTMLViewer1_Error(code, text); });
    });
    connect(m_HTMLViewer1, &fw::HTMLViewer::DocumentProgressChanged, this,
            [this](const QString &url, int percentage) {
                fw::Guard([&] { HTMLViewer1_DocumentProgressChanged(url, percentage); });
            });

    const struct
    {
        // A reference to the member pointer, so the loop below stores each new button in m_PBNo,
        // m_PBYes, m_PBOk or m_PBAbort.
        QPushButton *&button;
        const char *name;
        QRect geometry;
        const char *caption;
        void (UpdateDlg::*action)();
    } buttons[] = {
        {m_PBNo, "PBNo", {166, 204, 80, 20}, "Non", &UpdateDlg::PBNo_Action},
        {m_PBYes, "PBYes", {340, 204, 80, 20}, "Oui", &UpdateDlg::PBYes_Action},
        {m_PBOk, "PBOk", {254, 204, 80, 20}, "Ok", &UpdateDlg::PBOk_Action},
        {m_PBAbort, "PBAbort", {476, 204, 80, 20}, "Abort", &UpdateDlg::PBAbort_Action},
    };
    for (const auto &b : buttons) {
        b.button = new QPushButton(QLatin1String(b.caption), this);
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setGeometry(b.geometry);
        // No button becomes the dialog's default when it gets focus, so Enter presses none of
        // them.
        b.button->setAutoDefault(false);
        connect(b.button, &QPushButton::clicked, this,
                fw::Guarded([this, action = b.action] { (this->*action)(); }));
    }
    // Abort stays hidden until Event_Activate places it under the progress bar and shows it.
    m_PBAbort->hide();

    m_STProgramIsUpdate = new QLabel(QStringLiteral("Untitled"), this);
    m_STProgramIsUpdate->setObjectName(QStringLiteral("STProgramIsUpdate"));
    m_STProgramIsUpdate->setGeometry(20, 171, 536, 20);
    m_STProgramIsUpdate->setTextFormat(Qt::PlainText);
    m_STProgramIsUpdate->setAlignment(Qt::AlignCenter);
    m_STProgramIsUpdate->setAutoFillBackground(true);
    QPalette text = m_STProgramIsUpdate->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    m_STProgramIsUpdate->setPalette(text);

    m_ProgBarURL = new QProgressBar(this);
    m_ProgBarURL->setObjectName(QStringLiteral("ProgBarURL"));
    m_ProgBarURL->setGeometry(20, 203, 134, 20);
    m_ProgBarURL->setRange(0, 100);
    m_ProgBarURL->setValue(0);
    m_ProgBarURL->setTextVisible(false);
    m_ProgBarURL->hide();

    // Tab order as stored: the viewer, No, Yes, Ok, the label, the bar, Abort.
    setTabOrder(m_HTMLViewer1, m_PBNo);
    setTabOrder(m_PBNo, m_PBYes);
    setTabOrder(m_PBYes, m_PBOk);
    setTabOrder(m_PBOk, m_PBAbort);

    m_TimerUpdate = new QTimer(this);
    m_TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    m_TimerUpdate->setInterval(TickMs);
    connect(m_TimerUpdate, &QTimer::timeout, this, fw::Guarded([this] { TimerUpdate_Action(); }));
}

void UpdateDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the width follows the window. The viewer starts 20 from the left edge and keeps 20 to
    // the right: at the initial width 576 it is 536 wide, as CreateControls made it.
    m_HTMLViewer1->resize(width() - 2 * ViewerMargin, m_HTMLViewer1->height());
}

void UpdateDlg::closeEvent(QCloseEvent *event)
{
    // The abort runs before the close is accepted, so the timer is stopped, the page deleted and
    // IsOk false by the time the window goes.
    fw::Guard([this] { DoAbort(); });
    event->accept();
}

void UpdateDlg::Event_Open()
{
    const std::initializer_list<QWidget *> controls
        = {m_PBAbort, m_PBNo, m_PBOk, m_PBYes, m_ProgBarURL};
    // Only the heights change, to StdControlHeight; widths and positions stay as CreateControls
    // set them.
    for (QWidget *control : controls)
        control->resize(control->width(), StdControlHeight);
}

void UpdateDlg::Event_Activate()
{
    // The bar moves to the top, 20 in from each side, and Abort is centred 5 below it. At width
    // 576, with the bar 20 high, Abort (80 wide) goes to x = 248, y = 14 + 20 + 5 = 39.
    m_ProgBarURL->setGeometry(20, 14, width() - 40, m_ProgBarURL->height());
    m_ProgBarURL->setValue(0);
    m_PBAbort->move(fw::RealToInt((width() - m_PBAbort->width()) / 2.0),
                    m_ProgBarURL->y() + m_ProgBarURL->height() + 5);
    m_PBAbort->show();
    // The dialog is shown only while UpdateDialogVisible is true; the timer and the download run
    // either way.
    setVisible(UpdateDialogVisible);
    m_STProgramIsUpdate->hide();
    m_STProgramIsUpdate->setText(TxtSearchingUpdates);
    // Reset before the timer starts, so each activation gets 15 blinks before the first question.
    NumberOfTry = 0;
    m_TimerUpdate->start();
    DownloadDescription(WebAdress);
}

void UpdateDlg::DownloadDescription(const QString &address)
{
    // A new download replaces the page of the last one, if it is still ours.
    if (fOnDesk)
        fOnDesk->Delete();
    // Each download writes into a file of its own, after the previous one has been deleted above.
    fOnDesk = DesktopFile::Create(DescriptionBase, DescriptionExtension);

    DownloadCURL transfer;
    // The transfer writes the bytes straight into the Desktop file's stream. Perform returns 0 on
    // success, and any other value drops the file.
    transfer.SetBinaryDownLoad(&fOnDesk->stream());
    transfer.SetOptionURL(address);
    transfer.SetMaxSize(MaximumDescriptionSize);
    if (transfer.Perform() != 0) {
        // What a failed transfer wrote is no page: it goes at once.
        fOnDesk->Delete();
        return;
    }

    // The whole page is read back as UTF-8 text. Without a title it stays on the Desktop unshown
    // and ActualProgVersion keeps its value until Answer or the next download deletes the file.
    const std::optional<QString> title = DescriptionTitle(QString::fromUtf8(fOnDesk->ReadAll()));
    if (!title)
        return;
    TitleHasChanged(*title);
    ActualProgVersion = App::ShortVersion();
    // The viewer is shown only while UpdateDialogVisible holds; it loads the local copy by its
    // path, not the web address.
    m_HTMLViewer1->setVisible(UpdateDialogVisible);
    m_HTMLViewer1->LoadURL(fOnDesk->path());
}

void UpdateDlg::TitleHasChanged(const QString &) { }

void UpdateDlg::TimerUpdate_Action()
{
    ++NumberOfTry;
    // Ticks 1 to 15 toggle the label, which Event_Activate left hidden, so it ends visible after
    // tick 15. Tick 16, about 16 seconds after the start, asks the question.
    if (NumberOfTry <= BlinkingTicks) {
        m_STProgramIsUpdate->setHidden(!m_STProgramIsUpdate->isHidden());
        return;
    }
    // Stopped before the question, so no tick counts while it is open.
    m_TimerUpdate->stop();
    const QString question
        = TxtResearchAt + fw::EndOfLine + WebAdress + fw::EndOfLine + TxtUnsuccessfulContinue;
    const int answer = fw::MsgBox(question, fw::MsgButtonsYesNo + fw::MsgIconExclamation,
                                  TxtWarning + QStringLiteral(" !"));
    // Yes gives another 15 blinks before the same question; any other answer aborts.
    if (answer == MsgResultYes) {
        NumberOfTry = 0;
        m_TimerUpdate->start();
    } else {
        DoAbort();
    }
}

// Every way out of the dialog ends here: the three answer buttons, Abort, a close request, a
// refusal to go on and a missing description page.
void UpdateDlg::Answer(bool ok)
{
    IsOk = ok;
    m_TimerUpdate->stop();
    if (fOnDesk)
        fOnDesk->Delete();
    hide();
}

void UpdateDlg::PBYes_Action()
{
    Answer(true);
}

void UpdateDlg::PBNo_Action()
{
    Answer(false);
}

// Ok answers like No: IsOk ends false.
void UpdateDlg::PBOk_Action()
{
    Answer(false);
}

void UpdateDlg::PBAbort_Action()
{
    DoAbort();
}

void UpdateDlg::DoAbort()
{
    Answer(false);
}

void UpdateDlg::HTMLViewer1_DocumentProgressChanged(const QString &, int percentageComplete)
{
    // Negative percentages leave the bar as it is; repaint draws the new value at once instead of
    // waiting for the next paint event.
    if (percentageComplete > -1) {
        m_ProgBarURL->setValue(percentageComplete);
        m_ProgBarURL->repaint();
    }
}

void UpdateDlg::HTMLViewer1_Error(int, const QString &errorMessage)
{
    fw::MsgBox(errorMessage);
    NoError = false;
}

void UpdateDlg::HTMLViewer1_DocumentComplete(const QString &) { }

bool UpdateDlg::IsProgVersionLessThanWebVersion(const QString &progVersion,
                                                const QString &webVersion)
{
    const QStringList prog = progVersion.split(QLatin1Char('.'));
    const QStringList web = webVersion.split(QLatin1Char('.'));
    if (std::min(prog.size(), web.size()) == 3)
        return JoinedVersionNumber(prog) < JoinedVersionNumber(web);

    // MsgAlreadyPublished is set whichever message is shown, and nothing here clears it, so later
    // bad versions return false without a message. UpdateDialogVisible is cleared on every bad
    // call, hiding the dialog and the viewer at the next activation and download.
    if (!MsgAlreadyPublished) {
        if (webVersion.contains(QLatin1String("Not Found"), Qt::CaseInsensitive)) {
            fw::MsgBox(TxtDescriptionFile + fw::EndOfLine + TxtWasNotFound);
            DoAbort();
        } else {
            fw::MsgBox(TxtVersionNumbers + QLatin1Char(' ') + progVersion + TxtOr + QLatin1Char('"')
                       + webVersion + QLatin1Char('"') + TxtNotWellFormatted);
        }
        MsgAlreadyPublished = true;
    }
    UpdateDialogVisible = false;
    return false;
}

void UpdateDlg::CheckVersion()
{
    CheckComponentVersion(QStringLiteral("2.1.3"), QStringLiteral("2.0.9"),
                          QStringLiteral("UpdateDlg version: ("));
}
