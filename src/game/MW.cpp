/*
 * Runs the rabbit-cooking game in the main window. Go (PBGo_Action) clears the board, makes a
 * random set of rabbits with scaled pictures, places each at a spaced random spot and sets
 * Created. A mouse move frames the live rabbit within reach, and a click turns it into a pot and
 * plays a sound. Each repaint draws the pots under the live rabbits, then the frame. Once no live
 * rabbit is left, EndOfGameCheck applauds, shows the congratulation window and clears Created,
 * which stops further checks until the next Go. Scaled pictures are shared through m_scaled for
 * one game, and FitToRatio remakes them when the board's device pixel ratio changes.
 */
#include "game/MW.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/platform/PlatformModule.h"
#include "framework/core/Conversions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Guard.h"
#include "framework/core/Random.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/DefaultButton.h"
#include "framework/ui/Screens.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ListBox.h"
#include "game/DlgInfos.h"
#include "game/GameRules.h"
#include "game/GameTextsModule.h"
#include "game/Resources.h"
#include "game/WCongratule.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace {

// Draws for a candidate spot this many times more at most.
constexpr int MaxPlacementRetries = 1000;

// The live and pot pictures of one kind of rabbit.
struct RabbitKind
{
    // Resource accessor for the live picture; it returns nullptr when the file is missing or
    // unreadable, so each caller passes its result through fw::Deref.
    const QImage *(*live)();
    const QImage *(*cooked)();
};

// Picks the pictures for a drawn kind: 2 gives the B rabbit, 3 the C rabbit, and 1 or any other
// value the A rabbit.
RabbitKind RabbitKindOf(int kind)
{
    switch (kind) {
    case 2:
        return {Lapin_BB_293x211, Lapin_B_Marmie_293x372};
    case 3:
        return {Lapin_CC_293x283, Lapin_C_Marmite_293x429};
    default:
        return {Lapin_AA_293x293, Lapin_A_Marmite_293x416};
    }
}

// The whole of picture drawn scaled into a new transparent picture w x h for
// the device pixel ratio ratio: ratio times that in pixels, drawn at w x h.
QImage ScaledCopy(const QImage &picture, int w, int h, qreal ratio)
{
    // An empty size gives a null picture, not a zero-sized one: with Factor still 0.0, w is 0 and
    // the rabbit draws nothing.
    if (w <= 0 || h <= 0)
        return {};
    // Pixels are the logical size times the ratio, never below 1: w = 100 at ratio 1.5 gives 150
    // pixels, and w = 1 at ratio 0.4 still gives 1.
    const int pixelsW = std::max(1, fw::RealToInt(w * ratio));
    const int pixelsH = std::max(1, fw::RealToInt(h * ratio));
    // The transparent premultiplied fill keeps the picture's see-through parts see-through over
    // the board.
    QImage copy(pixelsW, pixelsH, QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    {
        fw::Graphics g(&copy);
        g.DrawPicture(picture, 0, 0, pixelsW, pixelsH, 0, 0, picture.width(), picture.height());
    }
    // The ratio is set after drawing, so a copy 150 pixels wide at ratio 1.5 draws 100 wide, the
    // size the caller asked for.
    copy.setDevicePixelRatio(ratio);
    return copy;
}

} // namespace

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
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::Document,
                               .closeBox = true,
                               .minimiseButton = true,
                               .maximiseButton = true,
                               .resizable = true});
    setMenuBar(&MainMenuBar::instance());
    setWindowTitle(QStringLiteral("MyScreen"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("MWContent"));
    QPalette brown = content->palette();
    // The brown shows in the margins around the canvas and under the Go button.
    brown.setColor(QPalette::Window, QColor(0x58, 0x30, 0x00));
    content->setPalette(brown);
    content->setAutoFillBackground(true);
    setCentralWidget(content);
    // The filter hands each resize of the content area to DoResize (see eventFilter), so the
    // canvas and the button follow the window.
    content->installEventFilter(this);

    // The size is set before centring, so centring uses the final size.
    resize(650, 473);
    fw::Screens::CentreOnMainScreen(this);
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
    // The mouse-down handler's bool is passed back to the canvas; Canvas1_MouseDown returns false
    // in every case.
    m_Canvas1->onMouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    m_Canvas1->onMouseMove = [this](int x, int y) { Canvas1_MouseMove(x, y); };
    m_Canvas1->onPaint = [this](fw::Graphics &g) { Canvas1_Paint(g); };

    m_PBGo = new QPushButton(QStringLiteral("Go"), parent);
    m_PBGo->setObjectName(QStringLiteral("PBGo"));
    QFont bold = m_PBGo->font();
    bold.setBold(true);
    m_PBGo->setFont(bold);
    m_PBGo->setGeometry(250, 432, 150, 20);
    // Each click starts a new game through PBGo_Action, run inside fw::Guard as the other handlers
    // of this window are.
    connect(m_PBGo, &QPushButton::clicked, this, [this] { fw::Guard([this] { PBGo_Action(); }); });

    fw::SetDefaultButton(this, m_PBGo);

    setTabOrder(m_Canvas1, m_PBGo);
}

void MW::DoResize()
{
    const int width = content()->width();
    const int height = content()->height();
    const int canvasTop = 20;
    // The canvas keeps 20 above it and 50 below it for the button: a content area 400 high gives a
    // canvas 330 high, and a very small window gives 0, not a negative height.
    const int canvasHeight = std::max(0, height - canvasTop - 50);
    // Side margins total 40, so a content area 650 wide gives the 610-wide canvas of
    // CreateControls.
    m_Canvas1->setGeometry(20, canvasTop, std::max(0, width - 40), canvasHeight);
    // The board's own surface is cleared at its new size, and the pot count is redrawn.
    Cls(BoardColour);
    const int goTop = canvasTop + canvasHeight + 10;
    // Centres the button, 10 below the canvas: content 650 wide and a button 150 wide give left
    // 250, as in CreateControls.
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
    // The black frame is drawn 2 short of the full width and height.
    g.DrawRect(0, 0, width - 2, height - 2);

    // NumCooking is recounted on every clear: a rabbit with DrawedPict false has been cooked and
    // is a pot.
    NumCooking = 0;
    for (const auto &rabbit : PG) {
        if (!rabbit->DrawedPict)
            ++NumCooking;
    }
    // With no pot, as at the start of a game or with no game at all, no number is drawn.
    if (NumCooking > 0) {
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 144;
        g.Bold = true;
        const QString count = QString::number(NumCooking);
        const int sw = fw::RealToInt(g.StringWidth(count));
        const int sh = g.StringHeight(count, 1000);
        // CountPosition places the number from the board's size and the text's width, height and
        // ascent.
        const QPoint at = CountPosition(width, height, sw, sh, g.TextAscent());
        g.DrawString(count, at.x(), at.y(), 1000);
    }
}

void MW::Init()
{
    // The rabbits go before the clear, so Cls counts no pots.
    PG.clear();
    Cls(BoardColour);
}

void MW::RedrawIt(fw::Graphics &g)
{
    Cls(BoardColour);
    const qreal ratio = m_Canvas1->devicePixelRatioF();
    // The pictures are refitted first, so a board moved to a screen of other pixels draws pictures
    // made for that screen.
    for (const auto &rabbit : PG)
        FitToRatio(*rabbit, ratio);
    // Pots go in a first pass, so every live rabbit lies above every pot.
    for (const auto &rabbit : PG) {
        if (!rabbit->DrawedPict) {
            // X and Y hold the centre, so each picture's corner comes from its own size: a
            // rabbit's pot and live picture share a centre but not a corner.
            const QPoint at
                = PictureTopLeft(rabbit->X, rabbit->Y, rabbit->wpiccooked, rabbit->hpiccooked);
            g.DrawPicture(rabbit->PictCooked, at.x(), at.y());
        }
    }
    for (const auto &rabbit : PG) {
        if (rabbit->DrawedPict) {
            const QPoint at = PictureTopLeft(rabbit->X, rabbit->Y, rabbit->wpic, rabbit->hpic);
            g.DrawPicture(rabbit->Pict, at.x(), at.y());
        }
    }
    if (const PictureGroup *framed = selectedRabbit()) {
        // The frame is the live picture's box, also around a pot.
        g.ForeColor = QColor::fromRgb(FrameColour);
        // The frame uses the live picture's size even around a pot.
        g.PenWidth = 3;
        g.PenHeight = 3;
        const QPoint at = PictureTopLeft(framed->X, framed->Y, framed->wpic, framed->hpic);
        g.DrawRoundRect(at.x(), at.y(), framed->wpic, framed->hpic, 10, 10);
    }
    // Each repaint during a game checks for its end; after the end Created is false, and later
    // repaints do not applaud again.
    if (Created)
        EndOfGameCheck(InvalidateArea::Window);
}

PictureGroup *MW::selectedRabbit() const
{
    // SelectedElement outlives a game, so it is checked against the current rabbits: an index 7
    // left from a game of 9 gives nullptr in a game of 5.
    if (!Selected || SelectedElement < 0 || std::size_t(SelectedElement) >= PG.size())
        return nullptr;
    return PG[std::size_t(SelectedElement)].get();
}

void MW::EndOfGameCheck(InvalidateArea area)
{
    // Any live rabbit means the game goes on; an empty set of rabbits passes the check and ends
    // the game at once.
    for (const auto &rabbit : PG) {
        if (rabbit->DrawedPict)
            return;
    }
    // Clearing Selected removes the frame on the repaint that Invalidate asks for.
    Selected = false;
    m_Canvas1->Invalidate();
    // From a repaint the whole window is also updated; from a mouse move only the board is.
    if (area == InvalidateArea::Window)
        update();
    applause().Play();
    WCongratule &congratulation = WCongratule::instance();
    congratulation.LabelCongratule()->setText(TxtAllCooked);
    // A window never opens from inside a repaint: it opens right after it.
    if (fw::PaintScope::active())
        fw::Post([] { WCongratule::instance().Show(); });
    else
        congratulation.Show();
    // Created false makes the end run once per game: RedrawIt and Canvas1_MouseMove both skip the
    // check without a game.
    Created = false;
}

void MW::InitPictures()
{
    fw::Random random;
    // The time seeds the draws, so each game gets other kinds.
    const double now = fw::Date::TotalSeconds();

    const QImage &reference = fw::Deref(Lapin_AA_293x293(), "Lapin-AA_293x293.png");
    // The count comes from the window's width, the A picture's width and Factor.
    const int count = RecountRabbits(width(), reference.width(), Factor);
    // The game gets its own count; what the preferences keep stays within
    // the range that the Preferences offer.
    NbrPictures = StoredRabbitCount(count);
    PG.clear();

    random.Seed(now);
    // Rabbits of one kind look alike: each picture is scaled once per game
    // and its copies share their pixels.
    m_scaled.clear();
    const qreal ratio = m_Canvas1->devicePixelRatioF();
    // The game gets its rabbits once every picture is made: a missing one
    // leaves the board as Init left it.
    PictureGroups rabbits(static_cast<std::size_t>(count));
    for (auto &slot : rabbits) {
        slot = std::make_unique<PictureGroup>();
        PictureGroup &rabbit = *slot;
        // Each rabbit draws its kind on its own, so a game can hold any mix of kinds.
        const RabbitKind kind = RabbitKindOf(random.InRange(1, 3));
        const QImage &live = fw::Deref(kind.live(), "rabbit picture");
        // Logical sizes are the file's size times Factor: a 293 x 293 picture at Factor 0.25 gives
        // 73 x 73.
        rabbit.wpic = fw::RealToInt(live.width() * Factor);
        rabbit.hpic = fw::RealToInt(live.height() * Factor);
        // Source keeps the unscaled picture, so FitToRatio can remake Pict for another ratio.
        rabbit.Source = live;
        // Rabbits of one kind ask for the same source, size and ratio and so get the same cache
        // entry.
        rabbit.Pict = Scaled(live, rabbit.wpic, rabbit.hpic, ratio);
        const QImage &cooked = fw::Deref(kind.cooked(), "rabbit picture");
        rabbit.wpiccooked = fw::RealToInt(cooked.width() * Factor);
        rabbit.hpiccooked = fw::RealToInt(cooked.height() * Factor);
        rabbit.SourceCooked = cooked;
        rabbit.PictCooked = Scaled(cooked, rabbit.wpiccooked, rabbit.hpiccooked, ratio);
    }
    PG = std::move(rabbits);
}

QImage MW::Scaled(const QImage &source, int w, int h, qreal ratio)
{
    // The key is the source's cacheKey plus size and ratio. A hit returns the stored QImage, which
    // shares its pixels with the map's copy. Entries stay until InitPictures clears the map, so
    // every ratio used during a game stays cached.
    const auto key = std::make_tuple(source.cacheKey(), w, h, ratio);
    auto found = m_scaled.find(key);
    if (found == m_scaled.end())
        found = m_scaled.emplace(key, ScaledCopy(source, w, h, ratio)).first;
    return found->second;
}

void MW::FitToRatio(PictureGroup &rabbit, qreal ratio)
{
    // A null Source leaves Pict as it is. A Pict made at ratio 1.0 on a board now at 2.0 is
    // rebuilt from Source at twice the pixels, at the same logical size.
    if (!rabbit.Source.isNull() && rabbit.Pict.devicePixelRatio() != ratio)
        rabbit.Pict = Scaled(rabbit.Source, rabbit.wpic, rabbit.hpic, ratio);
    if (!rabbit.SourceCooked.isNull() && rabbit.PictCooked.devicePixelRatio() != ratio)
        rabbit.PictCooked
            = Scaled(rabbit.SourceCooked, rabbit.wpiccooked, rabbit.hpiccooked, ratio);
}

void MW::DrawPictures()
{
    fw::Random random;
    random.Seed(fw::Date::TotalSeconds());
    // Draws on the board's own surface, not through a paint; the next repaint draws the rabbits
    // again from X, Y and DrawedPict.
    fw::Graphics board = m_Canvas1->graphics();
    for (std::size_t i = 0; i < PG.size(); ++i) {
        PictureGroup &rabbit = fw::Deref(PG[i].get(), "PictureGroup");
        // The margins keep the centre P from the left and right edges and Q from the top and
        // bottom edges.
        const PlacementMargins margins = MarginsOf(rabbit);
        const int right = m_Canvas1->width() - margins.P;
        const int bottom = m_Canvas1->height() - margins.Q;
        int x = random.InRange(margins.P, right);
        int y = random.InRange(margins.Q, bottom);
        int retries = 0;
        // Rabbit i is checked only against rabbits 0 to i - 1. After 1000 redraws the last spot is
        // kept even when too close, so a crowded board still gets every rabbit.
        while (!IsLogoFarEnough(int(i), x, y) && retries < MaxPlacementRetries) {
            x = random.InRange(margins.P, right);
            y = random.InRange(margins.Q, bottom);
            ++retries;
        }
        rabbit.X = x;
        rabbit.Y = y;
        const QPoint at = PictureTopLeft(x, y, rabbit.wpic, rabbit.hpic);
        board.DrawPicture(rabbit.Pict, at.x(), at.y());
        // True marks the rabbit live; a click sets it false to make it a pot.
        rabbit.DrawedPict = true;
    }
}

bool MW::IsLogoFarEnough(int n, int x, int y) const
{
    // Rabbit 0 has nothing placed before it and always fits.
    if (n <= 0)
        return true;
    // PG.at throws std::out_of_range when n is past the last rabbit.
    const PictureGroup &candidate = fw::Deref(PG.at(std::size_t(n)).get(), "PictureGroup");
    for (int i = 0; i < n; ++i) {
        const PictureGroup &placed = fw::Deref(PG[std::size_t(i)].get(), "PictureGroup");
        // Each placed rabbit is compared at its stored X, Y with the candidate at x, y.
        if (!IsPairFarEnough(placed, candidate, x, y))
            return false;
    }
    return true;
}

void MW::Canvas1_MouseMove(int x, int y)
{
    // The old selection is kept so the board is repainted only when the frame changes.
    const bool wasSelected = Selected;
    const int wasFramed = SelectedElement;
    // The first mouse move over the board, even before any game, opens the info dialog modally,
    // once per run.
    if (FirstLaunch) {
        DlgInfos::instance().ShowModal();
        FirstLaunch = false;
    }
    // Without a game nothing is framed and no end is checked.
    if (!Created)
        return;
    // A negative result means no rabbit within reach. A miss clears Selected but keeps the old
    // SelectedElement.
    const int reached = RabbitWithinReach(PG, x, y);
    Selected = reached >= 0;
    if (Selected)
        SelectedElement = reached;
    // The frame follows the rabbit that a click would cook.
    if (Selected != wasSelected || (Selected && SelectedElement != wasFramed))
        m_Canvas1->Invalidate();
    // A click only invalidates, so the end after the last cooking is found here or by the repaint,
    // whichever runs first; Created false then stops the other.
    EndOfGameCheck(InvalidateArea::Board);
}

bool MW::Canvas1_MouseDown(int, int)
{
    PictureGroup *rabbit = selectedRabbit();
    // Only a framed live rabbit cooks; a framed pot or no frame leaves the board as it is, and the
    // rabbit stays framed after cooking.
    if (rabbit && rabbit->DrawedPict) {
        rabbit->DrawedPict = false;
        tictacshutup().Play();
        m_Canvas1->Invalidate();
    }
    return false;
}

void MW::Canvas1_Paint(fw::Graphics &g)
{
    RedrawIt(g);
}

void MW::PBGo_Action()
{
    NumCooking = 0;
    Init();
    // The previous game went with its board; should the new one fail to
    // start, no game runs.
    Created = false;
    InitPictures();
    DrawPictures();
    Created = true;
}

void MW::Event_Open()
{
    // The crosshair's hot spot is 32, 32, the centre of a 64 x 64 picture. Without the file the
    // system cross is used.
    if (const QImage *crosshair = Viseur_64x64())
        Viseur = QCursor(QPixmap::fromImage(*crosshair), 32, 32);
    else
        Viseur = QCursor(Qt::CrossCursor);
    setCursor(Viseur);
    EnableFullScreen(this, true);
}

// The cursor is set again on each entry.
void MW::Event_MouseEnter()
{
    setCursor(Viseur);
}

bool MW::Event_CancelClose()
{
    // The application's answer decides: true cancels the close.
    return App::instance().DoClose();
}

bool MW::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on, so the content area gets its own resize.
    if (watched == content() && event->type() == QEvent::Resize)
        fw::Guard([this] { DoResize(); });
    return QMainWindow::eventFilter(watched, event);
}

void MW::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show runs Event_Open; a later hide and show do not.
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
    // A maximise, restore or full-screen change lays the window out again; a change into the
    // minimised state does not.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        fw::Guard([this] { DoResize(); });
}
