#include "game/MW.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/platform/PlatformModule.h"
#include "framework/Canvas.h"
#include "framework/Conversions.h"
#include "framework/Guard.h"
#include "framework/ListBox.h"
#include "framework/Screens.h"
#include "framework/WindowRegistry.h"
#include "game/Resources.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

MW &MW::instance()
{
    return fw::Instance<MW>();
}

MW::MW()
{
    setObjectName(QStringLiteral("MW"));
    Layout();
    CreateControls();
}

MW::~MW() = default;

void MW::Layout()
{
    setMenuBar(&MainMenuBar::instance());
    setWindowTitle(QStringLiteral("MyScreen"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("MWContent"));
    QPalette brown = content->palette();
    brown.setColor(QPalette::Window, QColor(0x58, 0x30, 0x00));
    content->setPalette(brown);
    content->setAutoFillBackground(true);
    setCentralWidget(content);
    content->installEventFilter(this);

    resize(650, 473);
    const QRect screen = fw::Screens::availableGeometry();
    move(screen.center() - rect().center());
}

void MW::CreateControls()
{
    QWidget *parent = content();

    m_LBRecents = new fw::ListBox(2, parent);
    m_LBRecents->setObjectName(QStringLiteral("LBRecents"));
    m_LBRecents->setGeometry(56, 77, 240, 307);
    m_LBRecents->setVisible(false);

    m_Canvas1 = new fw::Canvas(parent);
    m_Canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_Canvas1->setGeometry(20, 20, 610, 398);
    m_Canvas1->onMouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    m_Canvas1->onMouseMove = [this](int x, int y) { Canvas1_MouseMove(x, y); };
    m_Canvas1->onPaint = [this](fw::Graphics &g) { Canvas1_Paint(g); };

    m_PBGo = new QPushButton(QStringLiteral("Go"), parent);
    m_PBGo->setObjectName(QStringLiteral("PBGo"));
    QFont bold = m_PBGo->font();
    bold.setBold(true);
    m_PBGo->setFont(bold);
    m_PBGo->setGeometry(250, 432, 150, 20);
    connect(m_PBGo, &QPushButton::clicked, this, [this] { fw::Guard([this] { PBGo_Action(); }); });

    // Go is the window's default button: Return and Enter press it.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, m_PBGo, &QPushButton::click);
    }

    setTabOrder(m_Canvas1, m_PBGo);
}

void MW::DoResize()
{
    const int width = content()->width();
    const int height = content()->height();
    const int canvasTop = 20;
    const int canvasHeight = std::max(0, height - canvasTop - 50);
    m_Canvas1->setGeometry(20, canvasTop, std::max(0, width - 40), canvasHeight);
    Cls(BoardColour);
    const int goTop = canvasTop + canvasHeight + 10;
    const int goLeft = fw::RealToInt((width - m_PBGo->width()) / 2.0);
    m_PBGo->move(goLeft, goTop);
}

void MW::Cls(QRgb colour)
{
    fw::Graphics g = m_Canvas1->graphics();
    const int width = m_Canvas1->width();
    const int height = m_Canvas1->height();
    g.ForeColor = QColor::fromRgb(colour);
    g.FillRect(0, 0, width, height);
    g.ForeColor = Qt::black;
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawRect(0, 0, width - 2, height - 2);

    NumCooking = 0;
    for (const auto &rabbit : PG) {
        if (rabbit && !rabbit->DrawedPict)
            ++NumCooking;
    }
    if (NumCooking > 0) {
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 144;
        g.Bold = true;
        const QString count = QString::number(NumCooking);
        const int sw = fw::RealToInt(g.StringWidth(count));
        const int sh = g.StringHeight(count, 1000);
        const int y = fw::RealToInt((height - sh) / 2.0 + g.TextAscent());
        const int x = fw::RealToInt((width - sw) / 2.0);
        g.DrawString(count, x, y, 1000);
    }
}

void MW::Init()
{
    PG.clear();
    Cls(BoardColour);
}

void MW::RedrawIt(fw::Graphics &)
{
    Cls(BoardColour);
}

void MW::Canvas1_MouseMove(int, int) { }

bool MW::Canvas1_MouseDown(int, int)
{
    return false;
}

void MW::Canvas1_Paint(fw::Graphics &g)
{
    RedrawIt(g);
}

void MW::PBGo_Action() { }

void MW::Event_Open()
{
    if (const QImage *crosshair = Viseur_64x64())
        Viseur = QCursor(QPixmap::fromImage(*crosshair), 32, 32);
    else
        Viseur = QCursor(Qt::CrossCursor);
    setCursor(Viseur);
    EnableFullScreen(this, true);
}

void MW::Event_MouseEnter()
{
    setCursor(Viseur);
}

bool MW::Event_CancelClose()
{
    return App::instance().DoClose();
}

bool MW::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content() && event->type() == QEvent::Resize)
        fw::Guard([this] { DoResize(); });
    return QMainWindow::eventFilter(watched, event);
}

void MW::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        fw::Guard([this] { Event_Open(); });
    }
}

void MW::enterEvent(QEnterEvent *event)
{
    QMainWindow::enterEvent(event);
    fw::Guard([this] { Event_MouseEnter(); });
}

void MW::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    fw::Guard([&] { cancel = Event_CancelClose(); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void MW::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        fw::Guard([this] { DoResize(); });
}
