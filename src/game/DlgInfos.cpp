/*
 * Builds the user guide dialog. The constructor lays out the window, creates the button and
 * read-only text area, then applies the current language's texts. The guide is reached through the
 * single-instance registry. Hiding it, by its button or by a close request, clears the main
 * window's FirstLaunch flag.
 */
#include "game/DlgInfos.h"

#include "framework/core/Guard.h"
#include "framework/ui/DarkThumbStyle.h"
#include "framework/ui/Screens.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "game/GameTextsModule.h"
#include "game/MW.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

DlgInfos &DlgInfos::instance()
{
    return fw::Instance<DlgInfos>();
}

DlgInfos::DlgInfos()
{
    setObjectName(QStringLiteral("DlgInfos"));
    // The controls must exist before ApplyDlgInfosTexts runs, since it fills the button and the
    // text area.
    Layout();
    CreateControls();
    ApplyDlgInfosTexts(*this);
}

void DlgInfos::Layout()
{
    setWindowTitle(QStringLiteral("Mode d'emploi"));
    resize(600, 520);
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::MovableModal});
    setModal(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0x4A, 0x17, 0x0F));
    setPalette(background);
    setAutoFillBackground(true);
    fw::Screens::CentreOnMainScreen(this);
}

void DlgInfos::CreateControls()
{
    m_PBHide = new QPushButton(QStringLiteral("Schließen"), this);
    m_PBHide->setObjectName(QStringLiteral("PBHide"));
    m_PBHide->setGeometry(260, 480, 80, 20);
    // As the only default button, and with auto-default off, it is the one that Return presses.
    m_PBHide->setDefault(true);
    m_PBHide->setAutoDefault(false);
    connect(m_PBHide, &QPushButton::clicked, this, fw::Guarded([this] { PBHide_Action(); }));

    m_TAInfos = new QPlainTextEdit(this);
    m_TAInfos->setObjectName(QStringLiteral("TAInfos"));
    m_TAInfos->setGeometry(20, 14, 560, 443);
    m_TAInfos->setReadOnly(true);
    m_TAInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The guide's text is a little longer than the area, so that the thumb
    // covers most of the groove: it must stand out to show where the text is.
    QScrollBar *bar = m_TAInfos->verticalScrollBar();
    auto *thumbStyle = new fw::DarkThumbStyle;
    // Parented to the scroll bar, the style is deleted with it.
    thumbStyle->setParent(bar);
    bar->setStyle(thumbStyle);
    m_TAInfos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_TAInfos->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_TAInfos->setTabChangesFocus(true);
    QPalette colours = m_TAInfos->palette();
    colours.setColor(QPalette::Base, QColor(0xF1, 0xD1, 0xDE));
    colours.setColor(QPalette::Text, Qt::black);
    m_TAInfos->setPalette(colours);
    QFont font = m_TAInfos->font();
    font.setPixelSize(20);
    font.setBold(true);
    m_TAInfos->setFont(font);
    m_TAInfos->setPlainText(QStringLiteral("Exemple de Texte"));

    setTabOrder(m_PBHide, m_TAInfos);
}

void DlgInfos::ShowModal()
{
    // exec runs a modal loop that ends when PBHide_Action hides the dialog.
    exec();
}

void DlgInfos::PBHide_Action()
{
    hide();
    // The flag is cleared on every hide, not only the first.
    MW::instance().FirstLaunch = false;
}

void DlgInfos::closeEvent(QCloseEvent *event)
{
    // A window manager's close, where it offers one all the same, is the button's.
    fw::Guard([this] { PBHide_Action(); });
    // Accepted whatever the action did, so the window closes.
    event->accept();
}
