// Times Go and the repaints of a board of 1880 x 970 and of 3800 x 2050 device
// pixels (what screens of 1920 x 1080 and 3840 x 2160 give it) with 25
// rabbits, on Qt's offscreen platform. With QT_SCALE_FACTOR set, the boards
// keep their device pixels and their logical size is that divided by the
// factor:
//   QT_SCALE_FACTOR=2 build/bench/game_bench
// draws the boards of build/bench/game_bench at half their logical size.

#include "app/Startup.h"
#include "framework/core/Random.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Application.h"
#include "game/GameRules.h"
#include "game/MW.h"
#include "game/Resources.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Runs of the board's Paint handler and device pixels put on screen, per
// iteration.
int g_handlerRuns = 0;
qint64 g_pixelsShown = 0;

class ScreenWatch : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const qreal ratio = qGuiApp->devicePixelRatio();
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                g_pixelsShown += qint64(r.width() * ratio) * qint64(r.height() * ratio);
        }
        return false;
    }
};

// The main window around a board of the benchmark's width x height in device
// pixels, and a game of 25 rabbits on it, a third of them in the pot. The
// rabbits are as large as on a screen 40 pixels wider than the board, so that
// boards of the same device pixels get rabbits of the same device pixels at
// any scale.
class Board
{
public:
    explicit Board(const benchmark::State &state);
    MW &mw() const { return MW::instance(); }
};

Board::Board(const benchmark::State &state)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QSize board(int(state.range(0) / ratio), int(state.range(1) / ratio));
    MW &mw = MW::instance();
    mw.FirstLaunch = false;
    mw.show();
    if (!QTest::qWaitForWindowExposed(&mw))
        qFatal("the main window is not shown");
    mw.resize(mw.size() + board - mw.Canvas1()->size());
    QCoreApplication::processEvents();
    mw.DoResize();
    if (mw.Canvas1()->size() != board)
        qFatal("the board is not %d x %d", board.width(), board.height());
    mw.NbrPictures = 25;
    mw.Factor = PictureFactor(board.width() + 40, Lapin_AA_293x293()->width(), 25);
    mw.PBGo_Action();
    for (std::size_t i = 0; i < mw.PG.size(); i += 3)
        mw.PG[i]->DrawedPict = false;
    mw.Canvas1()->Invalidate();
    QCoreApplication::processEvents();
    g_handlerRuns = 0;
    g_pixelsShown = 0;
}

void addCounters(benchmark::State &state, const MW &mw)
{
    state.counters["handler_runs"]
        = benchmark::Counter(g_handlerRuns, benchmark::Counter::kAvgIterations);
    state.counters["pixels_shown"]
        = benchmark::Counter(double(g_pixelsShown), benchmark::Counter::kAvgIterations);
    state.counters["rabbits"] = double(mw.PG.size());
    state.counters["board_w"] = mw.Canvas1()->width();
    state.counters["board_h"] = mw.Canvas1()->height();
    state.counters["ratio"] = mw.Canvas1()->devicePixelRatioF();
}

void BM_Go(benchmark::State &state)
{
    const Board board(state);
    MW &mw = board.mw();
    for (auto _ : state)
        mw.PBGo_Action();
    addCounters(state, mw);
}

// Go and what the event loop then does to show the new board.
void BM_GoShown(benchmark::State &state)
{
    const Board board(state);
    MW &mw = board.mw();
    for (auto _ : state) {
        mw.PBGo_Action();
        QCoreApplication::processEvents();
    }
    addCounters(state, mw);
}

// One full repaint of the board: its Paint handler runs and the whole board
// is put on screen, as after a change of size or an exposure.
void BM_FullRepaint(benchmark::State &state)
{
    const Board board(state);
    MW &mw = board.mw();
    for (auto _ : state) {
        mw.Canvas1()->Invalidate();
        mw.Canvas1()->repaint();
    }
    addCounters(state, mw);
}

// A repaint requested with nothing changed: the Paint handler runs, nothing
// goes on screen.
void BM_UnchangedRepaint(benchmark::State &state)
{
    const Board board(state);
    MW &mw = board.mw();
    for (auto _ : state) {
        mw.Canvas1()->Invalidate();
        QCoreApplication::processEvents();
    }
    addCounters(state, mw);
}

// The pointer frames a rabbit or leaves it: the move, the repaint it asks
// for, and the changed area put on screen.
void BM_FramingChange(benchmark::State &state)
{
    const Board board(state);
    MW &mw = board.mw();
    const PictureGroup &rabbit = *mw.PG[1];
    bool on = false;
    for (auto _ : state) {
        on = !on;
        if (on)
            mw.Canvas1_MouseMove(rabbit.X, rabbit.Y);
        else
            mw.Canvas1_MouseMove(1, 1);
        QCoreApplication::processEvents();
    }
    addCounters(state, mw);
}

// A click cooks the framed rabbit (the count and the layers change), then
// the rabbit comes back to life, by turns.
void BM_Cooking(benchmark::State &state)
{
    const Board board(state);
    MW &mw = board.mw();
    PictureGroup &rabbit = *mw.PG[1];
    mw.Canvas1_MouseMove(rabbit.X, rabbit.Y);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (rabbit.DrawedPict) {
            mw.Canvas1_MouseDown(rabbit.X, rabbit.Y);
        } else {
            rabbit.DrawedPict = true;
            mw.Canvas1()->Invalidate();
        }
        QCoreApplication::processEvents();
    }
    addCounters(state, mw);
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Args({1880, 970})->Args({3800, 2050})->Unit(benchmark::kMillisecond);
    b->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Go)->Apply(sizes);
BENCHMARK(BM_GoShown)->Apply(sizes);
BENCHMARK(BM_FullRepaint)->Apply(sizes);
BENCHMARK(BM_UnchangedRepaint)->Apply(sizes);
BENCHMARK(BM_FramingChange)->Apply(sizes);
BENCHMARK(BM_Cooking)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fw::Application app(argc, argv);
    // The game's own pictures, as built beside the program.
    const fw::ScopedOverride resources(ResourcesFolderSeam,
                                       QString::fromUtf8(TUMBLEDRAKE_BUILT_RESOURCES));
    const fw::ScopedOverride clock(fw::Date::TotalSecondsSeam, 1718000000.0);
    StartupSteps();
    CreateDefaultWindow();
    fw::Canvas *board = MW::instance().Canvas1();
    auto paint = board->onPaint;
    board->onPaint = [paint](fw::Graphics &g) {
        ++g_handlerRuns;
        paint(g);
    };
    ScreenWatch watch;
    board->installEventFilter(&watch);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Finalise();
    return 0;
}
