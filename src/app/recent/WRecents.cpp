/*
 * A modeless window that offers the recent files in a pop-up list, with a button to erase them.
 * Each time it is activated it moves over the main window. Init then refills the list from the
 * recent-files store, with CanChange off so the refill is not taken for a choice. Picking a file
 * opens it through the application and hides the window. The pop-up's context menu names the
 * selected file.
 */
#include "app/recent/WRecents.h"

#include "app/App.h"
#include "app/recent/RecentFilesModule.h"
#include "controls/ControlStyle.h"
#include "framework/core/Conversions.h"
#include "framework/core/Guard.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "game/MW.h"

#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

WRecents &WRecents::instance()
{
    return fw::Instance<WRecents>();
}

WRecents::WRecents()
{
    setObjectName(QStringLiteral("WRecents"));
    Layout();
    CreateControls();
    // Replaces the title set in Layout once a language has been applied.
    ApplyWRecentsTexts(*this);
}

void WRecents::Layout()
{
    setWindowTitle(QStringLiteral("Fichiers récents"));
    resize(300, 94);
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::ModelessDialog, .closeBox = true});
    setModal(false);
    QPalette black = palette();
    black.setColor(QPalette::Window, QColor(0x00, 0x00, 0x00));
    setPalette(black);
    setAutoFillBackground(true);
}

void WRecents::CreateControls()
{
    m_PBErase = new QPushButton(QStringLiteral("Sans_titre"), this);
    m_PBErase->setObjectName(QStringLiteral("PBErase"));
    SetFontSize(m_PBErase, 10);
    m_PBErase->setGeometry(20, 14, 260, 16);
    m_PBErase->setAutoDefault(false);
    connect(m_PBErase, &QPushButton::clicked, this, fw::Guarded([this] { PBErase_Action(); }));

    m_PPRecents = new QComboBox(this);
    m_PPRecents->setObjectName(QStringLiteral("PPRecents"));
    SetFontSize(m_PPRecents, 12);
    m_PPRecents->setGeometry(20, 39, 260, 20);
    // Only the user's choice counts: a refill by code sends no activated.
    connect(m_PPRecents, &QComboBox::activated, this, fw::Guarded([this] { PPRecents_Change(); }));
    m_PPRecents->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda guards its own body; the menu is shown only when one was built.
    connect(m_PPRecents, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        fw::Guard([&] {
            QMenu menu;
            if (PPRecents_ConstructContextualMenu(&menu, at.x(), at.y()))
                menu.exec(m_PPRecents->mapToGlobal(at));
        });
    });
}

void WRecents::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The base class runs first; only activation, not deactivation, refreshes the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fw::Guard([this] { Event_Activate(); });
}

void WRecents::Event_Activate()
{
    const MW &mw = MW::instance();
    const QRect main = mw.geometry();
    // Centred on the main window and 48 pixels below its top: a main window at left 100 and width
    // 800 puts a 300-wide window at left 350.
    move(fw::RealToInt(main.left() + (main.width() - width()) / 2.0), main.top() + 48);
    Init();
}

void WRecents::Init()
{
    CanChange = false;
    m_PBErase->setText(TxtEraseRecentList);
    m_PBErase->resize(m_PBErase->width(), 16);
    m_PPRecents->resize(m_PPRecents->width(), 20);
    m_PPRecents->clear();
    // Item 0 is a heading, so item n stands for row n - 1 of the store.
    m_PPRecents->addItem(TxtRecentFilesList);
    const fw::ListBox &list = Recents();
    for (int i = 1; i <= RecentCount; ++i)
        m_PPRecents->addItem(list.Cell(i - 1, 0));
    m_PPRecents->setCurrentIndex(0);
    CanChange = true;
}

void WRecents::PPRecents_Change()
{
    if (!CanChange)
        return;
    const int row = m_PPRecents->currentIndex();
    // Row 0, the heading, opens nothing but still hides the window.
    if (row > 0) {
        fw::FolderItem file;
        try {
            // Column 1 holds the path; any exception while reading it gives a null item, which
            // opens nothing.
            file = fw::FolderItem(Recents().Cell(row - 1, 1));
        } catch (...) {
            file = fw::FolderItem();
        }
        if (!file.isNull())
            App::instance().ReadThisFile(file);
    }
    hide();
}

void WRecents::PBErase_Action()
{
    if (fw::MsgBox(TxtConfirmEraseRecents, fw::MsgButtonsYesNo + fw::MsgIconExclamation)
        == fw::MsgYes) {
        EraseRecentList();
        hide();
    }
}

bool WRecents::PPRecents_ConstructContextualMenu(QMenu *base, int, int)
{
    const int row = m_PPRecents->currentIndex();
    // No context menu while the heading is selected.
    if (row <= 0)
        return false;
    const fw::ListBox &list = Recents();
    QAction *item = base->addAction(
        EscapeMenuText(TxtEraseThisItem + QStringLiteral(": ") + list.Cell(row - 1, 0)));
    item->setData(QStringLiteral("del"));
    return true;
}
