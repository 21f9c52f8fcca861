#include "ProgramTest.h"
#include "support/WestonServer.h"
#include "support/XClient.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The program under a Wayland compositor of the test's own (weston), whose
// output shows in an X server's screen of the same size and nothing else:
// the tests read that screen, and move and click the pointer there.

namespace {

// What the first screen of an X display shows; a null image when it cannot be read.
QImage Screenshot(const QString &display)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.toLocal8Bit().constData(), nullptr), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
        xcb_get_image_reply(connection.get(),
                            xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                          0, 0, screen->width_in_pixels, screen->height_in_pixels,
                                          ~0u),
                            nullptr),
        free);
    // Depth 24 comes as 32 bits a pixel, blue first: what QImage::Format_RGB32 holds.
    const int size = screen->width_in_pixels * screen->height_in_pixels * 4;
    if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) != size)
        return {};
    return QImage(xcb_get_image_data(image.get()), screen->width_in_pixels,
                  screen->height_in_pixels, QImage::Format_RGB32)
        .copy();
}

// True once the compositor's panel shows along the top of its output. The
// compositor keeps the panel's strip out of the area that it gives a
// maximised window from then on.
bool PanelShows(const QImage &shot)
{
    if (shot.width() < 200 || shot.height() < 32)
        return false;
    for (int x = 100; x < shot.width() / 2; x += 10) {
        if ((shot.pixel(x, 16) & 0xFFFFFF) != WestonServer::PanelColour)
            return false;
    }
    return true;
}

// The colours of the main window: its board, before Go, and its background.
constexpr QRgb Green = 0x00FF00;
constexpr QRgb Brown = 0x583000;

// The colour of one pixel of a picture, without its alpha.
QRgb ColourAt(const QImage &shot, QPoint p)
{
    return shot.pixel(p) & 0xFFFFFF;
}

// The smallest rectangle that holds every pixel of this colour inside area;
// empty when there is none.
QRect AreaOfColour(const QImage &shot, QRgb wanted, const QRect &area)
{
    QRect found;
    const QRect within = area & shot.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (ColourAt(shot, QPoint(x, y)) == wanted)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// Where the main window's board shows: the area of its green.
QRect BoardOf(const QImage &shot)
{
    return AreaOfColour(shot, Green, shot.rect());
}

// Empty when the picture shows the whole main window: its board (the pure
// green area, inside a frame) taking most of the picture, the 20 pixels of the
// window's brown background left of it, above it and right of it, and straight
// down from its middle the strip at the window's bottom: brown, the Go button,
// and the 20 pixels of brown below the button. Otherwise, what is missing.
std::string MissingOfTheMainWindow(const QImage &shot)
{
    auto colour = [&shot](QPoint p) { return ColourAt(shot, p); };
    const QRect board = BoardOf(shot);
    const std::string where = QStringLiteral("board %1,%2 %3x%4")
                                  .arg(board.x())
                                  .arg(board.y())
                                  .arg(board.width())
                                  .arg(board.height())
                                  .toStdString();
    if (board.width() < shot.width() * 3 / 4 || board.height() < shot.height() / 2)
        return where + ": no board filling the screen";

    // The lengths of the first runs of brown and of other colours from a point
    // outward, past the board's frame, the first one brown; a run that the
    // picture's edge cuts counts what the picture shows of it.
    auto runs = [&](QPoint p, QPoint step, std::size_t count) {
        for (int frame = 0; frame < 4 && shot.valid(p) && colour(p) != Brown; ++frame)
            p += step;
        std::vector<int> lengths;
        for (bool brown = true; shot.valid(p) && lengths.size() < count; brown = !brown) {
            int length = 0;
            for (; shot.valid(p) && (colour(p) == Brown) == brown; p += step)
                ++length;
            lengths.push_back(length);
        }
        lengths.resize(count);
        return lengths;
    };
    const QPoint middle = board.center();
    const std::vector<int> left = runs({board.left() - 1, middle.y()}, {-1, 0}, 1);
    const std::vector<int> above = runs({middle.x(), board.top() - 1}, {0, -1}, 1);
    const std::vector<int> right = runs({board.right() + 1, middle.y()}, {1, 0}, 1);
    const std::vector<int> below = runs({middle.x(), board.bottom() + 1}, {0, 1}, 3);
    if (left[0] < 20 || above[0] < 20 || right[0] < 20 || below[0] < 5 || below[1] < 10
        || below[2] < 20)
        return where + "; brown left, above, right: " + testing::PrintToString(left)
               + testing::PrintToString(above) + testing::PrintToString(right)
               + "; brown, Go button, brown below: " + testing::PrintToString(below);
    return {};
}

// The user guide's background, around its text area and its button, and the
// text area's own colour.
constexpr QRgb GuideColour = 0x4A170F;
constexpr QRgb GuideTextColour = 0xF1D1DE;

// Where the user guide shows, without the frame and title bar around it: the
// area of its background; empty when it does not show.
QRect GuideOf(const QImage &shot)
{
    return AreaOfColour(shot, GuideColour, shot.rect());
}

// The buttons of the title bar that Qt draws above a window, as the middles
// of their marks.
struct TitleBar
{
    QPoint minimise;
    QPoint maximise;
    QPoint close;

    bool operator==(const TitleBar &) const = default;
};

// Whether a colour is black or nearly, as the marks on the title bar of the
// active window are (those of other windows are grey).
bool Ink(QRgb c)
{
    return qRed(c) < 0x50 && qGreen(c) < 0x50 && qBlue(c) < 0x50;
}

bool Ink(const QImage &shot, QPoint p)
{
    return Ink(shot.pixel(p));
}

// The areas of the small marks of ink that the picture shows: sets of ink
// pixels that touch one another, each no larger than a button of a title bar.
std::vector<QRect> SmallMarksOf(const QImage &shot)
{
    constexpr int Largest = 14;
    std::vector<bool> seen(std::size_t(shot.width()) * std::size_t(shot.height()));
    auto see = [&](QPoint p) {
        auto &&bit = seen[std::size_t(p.y()) * std::size_t(shot.width()) + std::size_t(p.x())];
        const bool before = bit;
        bit = true;
        return !before;
    };
    std::vector<QRect> marks;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (!Ink(row[x]) || !see({x, y}))
                continue;
            QRect mark;
            std::vector<QPoint> next {{x, y}};
            while (!next.empty()) {
                const QPoint p = next.back();
                next.pop_back();
                mark |= QRect(p, QSize(1, 1));
                for (const QPoint step :
                     {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0), QPoint(1, 0),
                      QPoint(-1, 1), QPoint(0, 1), QPoint(1, 1)}) {
                    const QPoint q = p + step;
                    if (shot.valid(q) && Ink(shot, q) && see(q))
                        next.push_back(q);
                }
            }
            if (mark.width() <= Largest && mark.height() <= Largest)
                marks.push_back(mark);
        }
    }
    return marks;
}

// The title bar of the active window; nullopt when the picture shows none.
// Its marks stand in one row at the bar's right end, apart by the width of a
// button: from the right, the close box's cross (ink in its middle), the
// maximise button's frame (none in its middle) and the minimise button's
// line, low in its button.
std::optional<TitleBar> ActiveTitleBarOf(const QImage &shot)
{
    constexpr int Apart = 23;
    constexpr int Play = 4;
    const std::vector<QRect> marks = SmallMarksOf(shot);
    auto square = [](const QRect &m) {
        return m.width() >= 5 && m.height() >= 5 && std::abs(m.width() - m.height()) <= 2;
    };
    auto near = [](int a, int b, int within) { return std::abs(a - b) <= within; };
    std::optional<TitleBar> found;
    for (const QRect &close : marks) {
        if (!square(close) || !Ink(shot, close.center()))
            continue;
        for (const QRect &maximise : marks) {
            if (!square(maximise) || Ink(shot, maximise.center())
                || !near(close.center().x() - maximise.center().x(), Apart, Play)
                || !near(close.center().y(), maximise.center().y(), Play))
                continue;
            for (const QRect &minimise : marks) {
                if (minimise.width() < 5 || minimise.height() > 3
                    || !near(maximise.center().x() - minimise.center().x(), Apart, Play)
                    || !near(minimise.center().y(), close.bottom(), Play))
                    continue;
                if (!found || close.top() < found->close.y())
                    found = TitleBar {minimise.center(), maximise.center(), close.center()};
            }
        }
    }
    return found;
}

// The title bar of the user guide, when the guide is the active window: the
// active title bar whose close box stands in the 40 rows above the guide's
// background, right of its middle.
std::optional<TitleBar> GuideBarOf(const QImage &shot)
{
    const QRect guide = GuideOf(shot);
    const std::optional<TitleBar> bar = ActiveTitleBarOf(shot);
    if (guide.isEmpty() || !bar || bar->close.y() >= guide.top()
        || bar->close.y() < guide.top() - 40 || bar->close.x() <= guide.center().x()
        || bar->close.x() > guide.right() + 10)
        return std::nullopt;
    return bar;
}

// The middle of the guide's own button, below its text area: what is not the
// guide's background there, past the text area's frame; nullopt when the
// picture shows no such thing.
std::optional<QPoint> GuideButtonOf(const QImage &shot, const QRect &guide)
{
    const QRect text = AreaOfColour(shot, GuideTextColour, guide);
    if (text.isEmpty())
        return std::nullopt;
    int y = text.bottom() + 1;
    while (y <= guide.bottom() && ColourAt(shot, {text.center().x(), y}) != GuideColour)
        ++y;
    QRect button;
    for (; y <= guide.bottom(); ++y) {
        for (int x = guide.left(); x <= guide.right(); ++x) {
            if (ColourAt(shot, {x, y}) != GuideColour)
                button |= QRect(x, y, 1, 1);
        }
    }
    if (button.isEmpty())
        return std::nullopt;
    return button.center();
}

// The middle of the first menu's title (File) on the main window's menu bar,
// between its title bar and its board: the ink of the leftmost word there.
std::optional<QPoint> FirstMenuOf(const QImage &shot, const TitleBar &bar, const QRect &board)
{
    // Below the marks of the title bar's buttons, and left of the second
    // menu's title.
    const int top = bar.close.y() + 12;
    QRect ink;
    for (int x = 0; x < board.left() + 80 && ink.isEmpty(); ++x) {
        for (int y = top; y < board.top(); ++y) {
            if (Ink(shot, {x, y}))
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        return std::nullopt;
    for (int x = ink.left(); x < ink.left() + 20; ++x) {
        for (int y = top; y < board.top(); ++y) {
            if (Ink(shot, {x, y}))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.center();
}

// The middle of the Go button, straight down from the board's middle: past
// the board's frame and the brown above the button, to the brown below it.
QPoint GoButtonOf(const QImage &shot, const QRect &board)
{
    QPoint p(board.center().x(), board.bottom() + 1);
    while (shot.valid(p) && ColourAt(shot, p) != Brown)
        p.ry()++;
    while (shot.valid(p) && ColourAt(shot, p) == Brown)
        p.ry()++;
    const int top = p.y();
    while (shot.valid(p) && ColourAt(shot, p) != Brown)
        p.ry()++;
    return {p.x(), (top + p.y()) / 2};
}

// Whether rabbits show on the board: a good part of it, inside its frame, is
// no longer green.
bool RabbitsOn(const QImage &shot, const QRect &board)
{
    const QRect inside = board.adjusted(4, 4, -4, -4);
    int other = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (ColourAt(shot, {x, y}) != Green)
                ++other;
        }
    }
    return other > inside.width() * inside.height() / 100;
}

// A native window that the program made, as its Wayland requests tell: its
// last title, and whether it named a window that it belongs above.
struct MadeWindow
{
    QByteArray title;
    bool parent = false;
};

// The native windows (the compositor's top-level windows) that the program
// made, in order, from its Wayland requests in what it said.
std::vector<MadeWindow> WindowsMade(const QByteArray &said)
{
    static const QRegularExpression made(
        QStringLiteral(R"(get_toplevel\(new id (xdg_toplevel@\d+)\))"));
    static const QRegularExpression asked(
        QStringLiteral(R"re(-> (xdg_toplevel@\d+)\.(set_parent|set_title\("(.*)"\)))re"));
    std::vector<MadeWindow> windows;
    // A window's name goes to the next window made once it has gone.
    std::map<QString, std::size_t> byName;
    for (const QByteArray &line : said.split('\n')) {
        const QString request = QString::fromUtf8(line);
        if (const QRegularExpressionMatch m = made.match(request); m.hasMatch()) {
            byName[m.captured(1)] = windows.size();
            windows.emplace_back();
        } else if (const QRegularExpressionMatch m = asked.match(request);
                   m.hasMatch() && byName.contains(m.captured(1))) {
            MadeWindow &window = windows[byName.at(m.captured(1))];
            if (m.captured(2) == QLatin1String("set_parent"))
                window.parent = true;
            else
                window.title = m.captured(3).toUtf8();
        }
    }
    return windows;
}

class WaylandTest : public ProgramTest
{
protected:
    // Starts the program on Qt's Wayland platform under a compositor of the
    // test's own, whose output shows in an X server's screen of the same size
    // and nothing else, once the compositor's panel shows.
    void startUnderWeston(XvfbServer &server, WestonServer &weston, QSize output,
                          const QStringList &settings = {})
    {
        ASSERT_TRUE(server.start({}, output)) << "Xvfb did not start (script/setup installs it)";
        ASSERT_TRUE(weston.start(server.display(), home.path(), output))
            << "weston did not start (script/setup installs it): " << weston.log().toStdString();
        m_display = server.display();
        const QDeadlineTimer ready(10000);
        while (!PanelShows(Screenshot(m_display))) {
            ASSERT_FALSE(ready.hasExpired()) << "no panel: " << weston.log().toStdString();
            QThread::msleep(50);
        }
        start("",
              QStringList {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + WestonServer::socket()}
                  + settings);
    }

    // Starts the game as startUnderWeston does, in English (its windows'
    // titles are known), with its Wayland requests written with all that it
    // says to a file that it never waits to write (said()), and waits for its
    // main window to show whole (board). The test then moves and clicks the
    // pointer and presses keys (x).
    void startGameUnderWeston(XvfbServer &server, WestonServer &weston, QSize output)
    {
        program.setStandardErrorFile(home.path() + "/said");
        ASSERT_NO_FATAL_FAILURE(
            startUnderWeston(server, weston, output, {"WAYLAND_DEBUG=client", "LANGUAGE=en"}));
        board = BoardOf(awaitScreen(
            [](const QImage &shot) { return MissingOfTheMainWindow(shot).empty(); }, 20000));
        ASSERT_FALSE(board.isEmpty()) << "no main window: " << weston.log().toStdString();
        x = std::make_unique<XClient>(m_display);
        ASSERT_TRUE(x->connected());
        // The compositor moves its pointer by as far as the X server's moves,
        // and keeps it on its output: pushed into one corner and then the
        // opposite one, it stands where the X server's does from then on.
        corner = QPoint(output.width() - 1, output.height() - 1);
        x->pointTo(0, 0);
        x->pointTo(corner.x(), corner.y());
    }

    // Whether the game is still running.
    bool gameRuns()
    {
        // Only a wait learns that a process ended.
        return !program.waitForFinished(0) && program.state() == QProcess::Running;
    }

    // What the program has said so far: its Wayland requests and the events
    // it had, and its messages.
    QByteArray said() const
    {
        QFile file(home.path() + "/said");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Whether the program says this, or has said it, times times in all,
    // within the time.
    bool awaitSaid(const QByteArray &what, int times, int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (said().count(what) < times) {
            if (deadline.hasExpired() || !gameRuns())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // A picture of the screen in which found finds what it looks for, within
    // the time; a null image when none came.
    QImage awaitScreen(const std::function<bool(const QImage &)> &found, int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && gameRuns()) {
            const QImage shot = Screenshot(m_display);
            if (!shot.isNull() && found(shot))
                return shot;
            QThread::msleep(50);
        }
        return QImage();
    }

    // Clicks there, and then lets the pointer rest in the far corner, out of
    // the pictures.
    void clickAt(QPoint p)
    {
        x->click(p.x(), p.y());
        x->pointTo(corner.x(), corner.y());
    }

    // Opens the user guide as a child does, the first time in a run: with
    // the pointer over the board. A picture of the guide, active, with its
    // title bar; a null image when none came.
    QImage openGuideWithThePointer()
    {
        x->pointTo(board.center().x(), board.center().y());
        x->pointTo(corner.x(), corner.y());
        return awaitScreen([](const QImage &shot) { return GuideBarOf(shot).has_value(); }, 10000);
    }

    // A picture of the screen with the user guide of this size, and its
    // button, on it; a null image when none came within a few seconds.
    QImage awaitGuide(QSize size)
    {
        return awaitScreen(
            [&](const QImage &shot) {
                return GuideOf(shot).size() == size
                       && GuideButtonOf(shot, GuideOf(shot)).has_value();
            },
            5000);
    }

    // Clicks the button of the guide that the picture shows; a picture
    // without the guide, or a null image when it did not go.
    QImage closeGuide(const QImage &shot)
    {
        clickAt(*GuideButtonOf(shot, GuideOf(shot)));
        return awaitScreen([](const QImage &shot) { return GuideOf(shot).isEmpty(); }, 5000);
    }

    // A test that failed tells what the program asked of the compositor's
    // windows, where the compositor put the keyboard's focus and which keys
    // it passed on, in order.
    void TearDown() override
    {
        if (!HasFailure())
            return;
        static const QRegularExpression told(QStringLiteral(
            R"(get_toplevel|set_title|toplevel@\d+\.destroy|set_minimized|set_maximized|)"
            R"(set_parent|wl_keyboard@\d+\.|didFailToCheck)"));
        std::string lines;
        for (const QByteArray &line : said().split('\n')) {
            if (told.match(QString::fromUtf8(line)).hasMatch())
                lines += line.toStdString() + '\n';
        }
        std::fprintf(stderr, "What the program asked and was told of its windows:\n%s",
                     lines.c_str());
        if (!gameRuns())
            std::fprintf(stderr, "The program %s, with %d.\n",
                         program.exitStatus() == QProcess::CrashExit ? "crashed" : "exited",
                         program.exitCode());
    }

    QRect board;
    QPoint corner;
    std::unique_ptr<XClient> x;

private:
    QString m_display;
};

} // namespace

// Under a Wayland compositor, which neither tells the program the desktop's
// free area nor lets it place its window, the whole main window shows on the
// compositor's output, the Go strip at its bottom included.
// The compositor runs in a window of an X server exactly as large as its
// output, so that the server's screen shows the output and nothing else.
TEST_F(WaylandTest, UnderAWaylandCompositorTheWholeMainWindowIsOnTheOutput)
{
    const QSize output(1280, 1000);
    XvfbServer server;
    WestonServer weston;
    ASSERT_NO_FATAL_FAILURE(startUnderWeston(server, weston, output));

    std::string missing = "no picture of the screen";
    const QDeadlineTimer deadline(20000);
    while (!missing.empty() && !deadline.hasExpired() && program.state() == QProcess::Running) {
        QThread::msleep(200);
        const QImage shot = Screenshot(server.display());
        if (!shot.isNull())
            missing = MissingOfTheMainWindow(shot);
    }
    EXPECT_EQ(missing, "") << program.readAllStandardError().toStdString()
                           << weston.log().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    // The program ends before the compositor that it shows on.
    program.kill();
    program.waitForFinished();
}

// Under a Wayland compositor Qt draws the title bar of every window itself,
// with a minimise button even on a modal dialog, and nothing brings a
// minimised window back. The user guide, which opens the first time the
// pointer moves over the board, is on the output again a second after a
// click on that button, and the game goes on: the guide's own button closes
// it, and Go then puts rabbits on the board.
TEST_F(WaylandTest, UnderAWaylandCompositorTheGuideIsNotMinimisedAway)
{
    const QSize output(1280, 1000);
    XvfbServer server;
    WestonServer weston;
    ASSERT_NO_FATAL_FAILURE(startGameUnderWeston(server, weston, output));
    QImage shot = openGuideWithThePointer();
    ASSERT_FALSE(shot.isNull()) << "no guide with a title bar of three buttons";
    const QRect guide = GuideOf(shot);
    clickAt(GuideBarOf(shot)->minimise);

    // Qt asks the compositor to minimise the guide.
    ASSERT_TRUE(awaitSaid("set_minimized", 1, 10000)) << "the click did not minimise the guide";
    // A second later, long after the compositor acted on that, the guide shows.
    QThread::sleep(1);
    shot = awaitGuide(guide.size());
    ASSERT_FALSE(shot.isNull()) << "the guide is gone";

    shot = closeGuide(shot);
    ASSERT_FALSE(shot.isNull()) << "the guide's button did not close it";
    clickAt(GoButtonOf(shot, board));
    EXPECT_FALSE(
        awaitScreen([&](const QImage &shot) { return RabbitsOn(shot, board); }, 5000).isNull())
        << "no rabbits after Go";
    EXPECT_TRUE(gameRuns());
    // The program ends before the compositor that it shows on.
    program.kill();
    program.waitForFinished();
}

// Under a Wayland compositor, where Qt draws every title bar with a minimise
// and a maximise button and the compositor decides what is in front, the
// buttons and clicks on the game lose no window and never end the game, in
// one run of it:
// - a click on the maximise button of the user guide, which has one size
//   only, leaves the game running and the guide on the output a second
//   later, where its own button closes it; the same for Preferences, where
//   Tab moves the focus and Return presses a button of its own;
// - a click on the board while the guide is open leaves the guide in front,
//   on the output a second later;
// - the answer window of an update check (which fails without a network)
//   minimised with its title bar's button is on the output again after a
//   second check;
// - every modal window (the guide, Preferences, About, the dialog that opens
//   a document, page setup, a message box) asked the compositor for the
//   window that it belongs above, and so did each new native window of one.
TEST_F(WaylandTest, UnderAWaylandCompositorTitleBarButtonsAndClicksLoseNoWindow)
{
    const QSize output(1024, 768);
    XvfbServer server;
    WestonServer weston;
    ASSERT_NO_FATAL_FAILURE(startGameUnderWeston(server, weston, output));
    const std::optional<TitleBar> mainBar = ActiveTitleBarOf(
        awaitScreen([](const QImage &shot) { return ActiveTitleBarOf(shot).has_value(); }, 5000));
    ASSERT_TRUE(mainBar) << "no active main window";
    // The title bar of the window in front, when that is not the main window.
    auto dialogBar = [&](const QImage &shot) {
        const std::optional<TitleBar> bar = ActiveTitleBarOf(shot);
        return bar && bar->close != mainBar->close ? bar : std::nullopt;
    };
    // A picture of a window in front of the main window, once it stays
    // where it is from one picture to the next (a window that hides may
    // still show in one), within a few seconds.
    auto awaitDialog = [&] {
        std::optional<TitleBar> seen;
        return awaitScreen(
            [&](const QImage &shot) {
                const std::optional<TitleBar> bar = dialogBar(shot);
                const bool steady = bar && bar == seen;
                seen = bar;
                return steady;
            },
            5000);
    };
    auto awaitMainInFront = [&] {
        return !awaitScreen([&](const QImage &shot) { return ActiveTitleBarOf(shot) == mainBar; },
                            5000)
                    .isNull();
    };
    // Nothing while the game runs; otherwise the errors that it had.
    auto running = [&] {
        if (gameRuns())
            return std::string();
        std::string errors;
        for (const QByteArray &line : said().split('\n')) {
            if (line.contains("error"))
                errors += line.toStdString() + '\n';
        }
        return "the game ended:\n" + errors;
    };

    {
        SCOPED_TRACE("the guide's maximise button");
        QImage shot = openGuideWithThePointer();
        ASSERT_FALSE(shot.isNull()) << "no guide with a title bar of three buttons";
        const QRect guide = GuideOf(shot);
        clickAt(GuideBarOf(shot)->maximise);
        ASSERT_TRUE(awaitSaid("set_maximized", 2, 5000)) << "the click asked nothing";
        QThread::sleep(1);
        shot = awaitGuide(guide.size());
        ASSERT_FALSE(shot.isNull()) << "the guide is gone; " << running();
        ASSERT_FALSE(closeGuide(shot).isNull())
            << "the guide's button did not close it; " << running();
    }
    {
        SCOPED_TRACE("a click on the board");
        ASSERT_TRUE(awaitMainInFront());
        ASSERT_TRUE(x->pressKeys({XK_F1}));
        QImage shot
            = awaitScreen([](const QImage &shot) { return !GuideOf(shot).isEmpty(); }, 5000);
        ASSERT_FALSE(shot.isNull()) << "F1 did not open the guide";
        const QRect guide = GuideOf(shot);
        // The corner of the board farthest from the guide.
        const QPoint far(
            guide.center().x() < board.center().x() ? board.right() - 10 : board.left() + 10,
            guide.center().y() < board.center().y() ? board.bottom() - 10 : board.top() + 10);
        clickAt(far);
        QThread::sleep(1);
        shot = awaitGuide(guide.size());
        ASSERT_FALSE(shot.isNull()) << "the guide is behind the game; " << running();
        ASSERT_FALSE(closeGuide(shot).isNull()) << "the guide's button did not close it";
    }
    {
        SCOPED_TRACE("the maximise button of Preferences");
        ASSERT_TRUE(awaitMainInFront());
        ASSERT_TRUE(x->pressKeys({XK_Control_L, XK_comma}));
        QImage shot = awaitDialog();
        ASSERT_FALSE(shot.isNull()) << "Ctrl+, did not open Preferences";
        clickAt(dialogBar(shot)->maximise);
        ASSERT_TRUE(awaitSaid("set_maximized", 3, 5000)) << "the click asked nothing";
        QThread::sleep(1);
        // Tab moves the focus, which Preferences show.
        ASSERT_TRUE(x->pressKeys({XK_Tab}));
        ASSERT_FALSE(awaitDialog().isNull()) << "Preferences are gone; " << running();
        ASSERT_TRUE(x->pressKeys({XK_Return}));
        EXPECT_TRUE(awaitMainInFront()) << "Return did not close Preferences";
    }
    {
        SCOPED_TRACE("the minimised answer window of an update check");
        ASSERT_TRUE(awaitMainInFront());
        ASSERT_TRUE(x->pressKeys({XK_Control_L, XK_semicolon}));
        // The machine counts as connected where an interface has an address.
        ASSERT_TRUE(awaitSaid("didFailToCheck", 1, 10000)) << "no check, or no failure";
        QImage shot = awaitDialog();
        ASSERT_FALSE(shot.isNull()) << "no answer window";
        clickAt(dialogBar(shot)->minimise);
        ASSERT_TRUE(awaitSaid("set_minimized", 1, 5000)) << "the click asked nothing";
        ASSERT_FALSE(
            awaitScreen([&](const QImage &shot) { return !dialogBar(shot); }, 5000).isNull())
            << "the answer window did not go";
        // The main window in front for the keys: a click on the board with no
        // game does nothing else.
        clickAt(board.center());
        ASSERT_TRUE(awaitMainInFront());
        ASSERT_TRUE(x->pressKeys({XK_Control_L, XK_semicolon}));
        ASSERT_TRUE(awaitSaid("didFailToCheck", 2, 10000)) << "no second check";
        QThread::sleep(1);
        EXPECT_FALSE(awaitDialog().isNull()) << "the answer window stays away";
    }
    {
        SCOPED_TRACE("the other modal windows");
        clickAt(board.center());
        ASSERT_TRUE(awaitMainInFront());
        // About, shown with Ctrl+: and closed with Return, its OK button.
        ASSERT_TRUE(x->pressKeys({XK_Control_L, XK_Shift_L, XK_semicolon}));
        ASSERT_FALSE(awaitDialog().isNull()) << "no About box";
        ASSERT_TRUE(x->pressKeys({XK_Return}));
        ASSERT_TRUE(awaitMainInFront()) << "About stays";
        // The dialog that opens a document, shown with Ctrl+O and closed with
        // Escape.
        ASSERT_TRUE(x->pressKeys({XK_Control_L, XK_o}));
        ASSERT_FALSE(awaitDialog().isNull()) << "no dialog to open a document";
        ASSERT_TRUE(x->pressKeys({XK_Escape}));
        ASSERT_TRUE(awaitMainInFront()) << "the dialog to open a document stays";
        // Page setup, from the File menu: its second item from the end,
        // above Quit; closed with Escape.
        const QImage menuBar = awaitScreen(
            [&](const QImage &shot) { return FirstMenuOf(shot, *mainBar, board).has_value(); },
            5000);
        ASSERT_FALSE(menuBar.isNull()) << "no menu bar";
        clickAt(*FirstMenuOf(menuBar, *mainBar, board));
        QThread::msleep(500);
        ASSERT_TRUE(x->pressKeys({XK_Up}));
        ASSERT_TRUE(x->pressKeys({XK_Up}));
        ASSERT_TRUE(x->pressKeys({XK_Return}));
        ASSERT_FALSE(awaitDialog().isNull()) << "no page setup";
        ASSERT_TRUE(x->pressKeys({XK_Escape}));
        ASSERT_TRUE(awaitMainInFront()) << "page setup stays";
        // A message box in front of Preferences: the number of rabbits, three
        // tabs on, typed beyond its largest, 25, is refused with one.
        ASSERT_TRUE(x->pressKeys({XK_Control_L, XK_comma}));
        std::optional<TitleBar> preferences = dialogBar(awaitDialog());
        ASSERT_TRUE(preferences) << "no Preferences";
        for (const std::uint32_t key : {XK_Tab, XK_Tab, XK_Tab, XK_9, XK_9})
            ASSERT_TRUE(x->pressKeys({key}));
        ASSERT_FALSE(awaitScreen(
                         [&](const QImage &shot) {
                             const std::optional<TitleBar> bar = dialogBar(shot);
                             return bar && bar != preferences;
                         },
                         5000)
                         .isNull())
            << "no message box";
        ASSERT_TRUE(x->pressKeys({XK_Return}));
        ASSERT_FALSE(
            awaitScreen([&](const QImage &shot) { return dialogBar(shot) == preferences; }, 5000)
                .isNull())
            << "the message box stays";
        ASSERT_TRUE(x->pressKeys({XK_Escape}));
        ASSERT_TRUE(awaitMainInFront()) << "Preferences stay";
    }
    EXPECT_EQ(running(), "");
    // The program ends before the compositor that it shows on.
    program.kill();
    program.waitForFinished();

    std::map<std::string, int> modal;
    for (const MadeWindow &window : WindowsMade(said())) {
        if (window.title.startsWith("Tumbledrake ") || window.title == "Software Update")
            continue;
        EXPECT_TRUE(window.parent) << window.title.toStdString() << " belongs above nothing";
        ++modal[window.title.toStdString()];
    }
    // Each shown once, and the guide and Preferences again after the click
    // on maximise; the guide after F1 too, and Preferences for the message
    // box ("Tumbledrake").
    EXPECT_EQ(modal, (std::map<std::string, int> {{"User guide", 3},
                                                  {"Preferences", 3},
                                                  {"About Tumbledrake...", 1},
                                                  {"Open", 1},
                                                  {"Page Setup", 1},
                                                  {"Tumbledrake", 1}}));
}
