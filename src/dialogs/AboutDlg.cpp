/*
 * Builds the About box's controls once in the constructor, then refreshes the box each time it
 * opens or is activated. Event_Open and Event_Activate both run Init, which fills the texts from
 * the Txt globals and the App instance. Init then chains the lower controls' positions from the
 * web-site link and fixes the window's height. makeLink turns the web-site and mail labels into
 * links by making this dialog their event filter, and eventFilter swaps cursors and opens the
 * address on a press. OK only hides the box, so what was set into it survives to the next showing.
 */
#include "dialogs/AboutDlg.h"

#include "Version.h"
#include "app/App.h"
#include "app/texts/AppTextsModule.h"
#include "controls/ControlStyle.h"
#include "framework/core/Guard.h"
#include "framework/core/SystemInformation.h"
#include "framework/ui/ShowURL.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ImageWell.h"
#include "game/Resources.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr QRgb LinkColour = 0x0000FF;

} // namespace

AboutDlg &AboutDlg::instance()
{
    return fw::Instance<AboutDlg>();
}

AboutDlg::AboutDlg()
{
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(QStringLiteral("À propos"));
    // This is the size before the first Init, which fixes the height from the laid-out controls.
    resize(342, 527);
    // Stored with a minimise button, which a modal frame never shows.
    fw::SetWindowFrame(
        *this, {.kind = fw::WindowFrame::MovableModal, .closeBox = true, .minimiseButton = true});
    setModal(true);
    CreateControls();
    // The controls are null until CreateControls has run, so this call must come after it.
    ApplyAboutDlgMailTexts(*this);
}

void AboutDlg::CreateControls()
{
    m_PBOk = new QPushButton(QStringLiteral("Ok"), this);
    m_PBOk->setObjectName(QStringLiteral("PBOk"));
    SetFontSize(m_PBOk, 11);
    m_PBOk->setGeometry(131, 487, 80, 20);
    m_PBOk->setDefault(true);
    // PBOk_Action only hides the box, which ends the exec in ShowModal.
    connect(m_PBOk, &QPushButton::clicked, this, fw::Guarded([this] { PBOk_Action(); }));

    // These three labels start with a placeholder text that Init replaces.
    m_STCopyright = addLabel("STCopyright", QStringLiteral("Sans_titre"), {20, 200, 302, 20}, 11);
    m_STVersion = addLabel("STVersion", QStringLiteral("Sans_titre"), {20, 178, 302, 20}, 11);
    m_STLocalIP = addLabel("STLocalIP", QStringLiteral("Sans_titre"), {20, 155, 302, 20}, 11);
    // Opaque labels paint their palette background rather than showing the dialog through.
    for (QLabel *opaque : {m_STCopyright, m_STVersion, m_STLocalIP})
        opaque->setAutoFillBackground(true);

    m_ImageWell1 = new fw::ImageWell(this);
    m_ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    m_ImageWell1->setImageSource(Icon128, Icon128_2x);
    m_ImageWell1->setGeometry(107, 15, 140, 140);

    m_STUpdate = addLabel("STUpdate", QStringLiteral("Pour les mises à jour visiter le site:"),
                          {41, 335, 260, 20}, 11);
    m_STURL = addLabel("STURL", QStringLiteral("Quorvellia"), {41, 357, 260, 20}, 11);
    // The label becomes blue, underlined and filtered by this dialog; the mail link below gets the
    // same treatment.
    makeLink(m_STURL);

    m_EFAbout = new QTextEdit(this);
    m_EFAbout->setObjectName(QStringLiteral("EFAbout"));
    SetFontSize(m_EFAbout, 11);
    m_EFAbout->setGeometry(20, 234, 302, 89);
    // Plain text only, so pasted rich text cannot restyle the About text. Tab moves focus instead
    // of inserting a tab character.
    m_EFAbout->setAcceptRichText(false);
    m_EFAbout->setTabChangesFocus(true);
    m_EFAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_EFAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pale green base with black text, set on a copy of the palette and then written back.
    QPalette colours = m_EFAbout->palette();
    colours.setColor(QPalette::Base, QColor(0xCB, 0xFC, 0xEA));
    colours.setColor(QPalette::Text, Qt::black);
    m_EFAbout->setPalette(colours);

    m_STemailTo = addLabel("STemailTo",
                           QStringLiteral("Anregungen und Anmerkungen schreiben Sie bitte an:"),
                           {20, 376, 302, 20}, 11);
    m_STmailName = addLabel("STmailName", QStringLiteral("Quorvellia"), {41, 395, 260, 20}, 11);
    makeLink(m_STmailName);

    // The system labels start empty and are filled at once from the system queries; Init never
    // refreshes them.
    m_STSystem = addLabel("STSystem", QString(), {28, 419, 294, 20}, 12);
    STSystem_Open();
    m_STSystemName = addLabel("STSystemName", QString(), {20, 440, 302, 20}, 12);
    STSystemName_Open();
}

// Every label shows its text as it is: addresses and the system's name are
// never read as markup.
QLabel *AboutDlg::addLabel(const char *name, const QString &text, const QRect &geometry,
                           int textSize)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    SetFontSize(label, textSize);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    SetTextColour(label, 0x000000);
    return label;
}

void AboutDlg::makeLink(QLabel *label)
{
    SetTextColour(label, LinkColour);
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    // Lets eventFilter see this label's enter, leave and press events before the label itself
    // does.
    label->installEventFilter(this);
}

void AboutDlg::ShowModal()
{
    // Blocks in a local event loop until the box is hidden.
    exec();
}

void AboutDlg::PBOk_Action()
{
    hide();
}

void AboutDlg::STURL_MouseDown()
{
    fw::ShowURL(WebSiteURL);
}

void AboutDlg::STmailName_MouseDown()
{
    fw::ShowURL(MailtoLink);
}

void AboutDlg::STSystem_Open()
{
    m_STSystem->setText(fw::OSVersionString());
}

void AboutDlg::STSystemName_Open()
{
    m_STSystemName->setText(fw::OSName());
}

// The pointing finger over a link, the arrow again when the pointer leaves,
// and a press opens the link's address. The press goes on to the label.
bool AboutDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other object go to QDialog's default handling.
    if (watched != m_STURL && watched != m_STmailName)
        return QDialog::eventFilter(watched, event);
    // Only the two link labels get past the check above, and both are QLabels.
    auto *link = static_cast<QLabel *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        link->setCursor(Qt::PointingHandCursor);
        break;
    case QEvent::Leave:
        link->setCursor(Qt::ArrowCursor);
        break;
    case QEvent::MouseButtonPress:
        // The pressed label decides which address opens; the call is wrapped in fw::Guard like the
        // button handlers.
        fw::Guard([&] { link == m_STURL ? STURL_MouseDown() : STmailName_MouseDown(); });
        break;
    default:
        break;
    }
    // Returning false lets the label handle every event too, presses included.
    return false;
}

void AboutDlg::Init()
{
    const App &app = App::instance();
    m_STCopyright->setText(TxtCopyright);
    // The title is TxtAbout, then the product name, then "..."; with a product name <name> it
    // reads TxtAbout followed by "<name>...".
    setWindowTitle(TxtAbout + QLatin1String(Version::ProductName) + QStringLiteral("..."));
    m_STVersion->setText(TxtVersion + app.MyLongVersion);
    m_STLocalIP->setText(TxtLocalIP + QLatin1Char(':') + app.IPAdress);
    m_STUpdate->setText(TxtForUpdates);
    m_EFAbout->setPlainText(TxtAboutText);
    // Only the height changes, to the standard control height; the width stays the 80 set in
    // CreateControls.
    m_PBOk->resize(m_PBOk->width(), StdControlHeight);

    // Shown and enabled on every Init, whatever state a previous showing left them in.
    m_STemailTo->setVisible(true);
    m_STmailName->setVisible(true);
    m_STemailTo->setEnabled(true);
    m_STmailName->setEnabled(true);

    // The chain hangs from the web-site link, shown or not.
    m_STemailTo->move(m_STemailTo->x(), m_STURL->y() + 20);
    // Each control is placed from the one above it. With the link at y 357, the mail line goes to
    // 377, the mail link to 395, the system label to 420, the system name to 445 and OK to 477.
    m_STmailName->move(m_STmailName->x(), m_STemailTo->y() + 18);
    m_STSystem->move(m_STSystem->x(), m_STmailName->y() + m_STmailName->height() + 5);
    m_STSystemName->move(m_STSystemName->x(), m_STSystem->y() + m_STSystem->height() + 5);
    m_PBOk->move(m_PBOk->x(), m_STSystemName->y() + 32);
    // The width stays the current one (342 after the constructor), and the user cannot resize.
    // With OK at 477, the height is 497 plus StdControlHeight.
    setFixedSize(width(), m_PBOk->y() + m_PBOk->height() + 20);
}

void AboutDlg::Event_Open()
{
    // The first opening runs Init, so the texts match the language in force.
    Init();
}

void AboutDlg::Event_Activate()
{
    // Every activation runs Init again, so a language change made since the last showing appears
    // in the texts.
    Init();
}
