/*
 * Builds the event-log window: a resizable document window whose one list keeps fixed margins to
 * the window's edges at every size. The constructor lays out the frame first, then creates the
 * list from that size, then applies the update texts. Those texts replace the built-in "Eventlog"
 * title only once a language with texts has been set.
 */
#include "update/WEventLog.h"

#include "controls/ControlStyle.h"
#include "controls/VersionCheck.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "update/UpdateTexts.h"

#include <QResizeEvent>

namespace {

// The list keeps these margins to the window's edges whatever its size.
constexpr QMargins ListMargins(20, 14, 20, 20);

} // namespace

WEventLog &WEventLog::instance()
{
    return fw::Instance<WEventLog>();
}

WEventLog::WEventLog()
{
    setObjectName(QStringLiteral("WEventLog"));
    // Layout must run before CreateControls: the list takes its first geometry from rect(), which
    // is 500 by 180 only after this resize. The list then starts at 20,14 and is 460 by 146.
    Layout();
    CreateControls();
    ApplyWEventLogTexts(*this);
}

void WEventLog::Layout()
{
    setWindowTitle(QStringLiteral("Eventlog"));
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::Document,
                               .closeBox = true,
                               .minimiseButton = true,
                               .resizable = true});
    resize(500, 180);
    setMinimumSize(500, 180);
    setMaximumSize(32000, 32000);
}

void WEventLog::CreateControls()
{
    m_List = new fw::ListBox(1, this);
    m_List->setObjectName(QStringLiteral("List"));
    m_List->setGeometry(rect().marginsRemoved(ListMargins));
    SetFontSize(m_List, 10);
    m_List->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setDragEnabled(false);
}

void WEventLog::CheckVersion()
{
    CheckComponentVersion(QStringLiteral("2.0.0"), QStringLiteral("2.0.0"),
                          QStringLiteral("WEventLog version: ("));
}

void WEventLog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // m_List is null until CreateControls runs, so a resize event that arrives before then has no
    // list to place.
    if (m_List)
        m_List->setGeometry(rect().marginsRemoved(ListMargins));
}
