#include "ProgramTest.h"
#include "support/WestonServer.h"
#include "support/XClient.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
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

// Whether two colours differ clearly, as a mark drawn on a title bar does
// from the bar, and not only the soft edge of one.
bool Unlike(QRgb a, QRgb b)
{
    constexpr int Clearly = 0x40;
    return std::abs(qRed(a) - qRed(b)) > Clearly || std::abs(qGreen(a) - qGreen(b)) > Clearly
           || std::abs(qBlue(a) - qBlue(b)) > Clearly;
}

// The middle of the minimise button of the title bar that Qt draws above the
// guide; nullopt when the picture shows no bar with three buttons there. The
// bar has the colour just above the guide's top right corner; its buttons and
// its title are marks of other colours in one band of rows, with plain bar
// above and below them. From the right, the marks are the close box's, the
// maximise button's, the minimise button's, and then the title's.
std::optional<QPoint> MinimiseButtonOf(const QImage &shot, const QRect &guide)
{
    if (guide.isEmpty() || guide.top() < 1)
        return std::nullopt;
    const QRgb bar = ColourAt(shot, {guide.right(), guide.top() - 1});
    auto marked = [&](int x, int y) { return Unlike(ColourAt(shot, {x, y}), bar); };
    auto rowMarked = [&](int y) {
        for (int x = guide.left(); x <= guide.right(); ++x) {
            if (marked(x, y))
                return true;
        }
        return false;
    };
    int bottom = guide.top() - 1;
    while (bottom >= 0 && !rowMarked(bottom))
        --bottom;
    if (bottom < 0)
        return std::nullopt;
    int top = bottom;
    while (top > 0 && rowMarked(top - 1))
        --top;
    // Marks apart by more than a few columns are different marks.
    constexpr int Apart = 3;
    std::vector<QRect> marks;
    for (int x = guide.right(); x >= guide.left(); --x) {
        QRect column;
        for (int y = top; y <= bottom; ++y) {
            if (marked(x, y))
                column |= QRect(x, y, 1, 1);
        }
        if (column.isEmpty())
            continue;
        if (!marks.empty() && marks.back().left() - x <= Apart)
            marks.back() |= column;
        else
            marks.push_back(column);
    }
    if (marks.size() < 3)
        return std::nullopt;
    return marks[2].center();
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
        const QDeadlineTimer ready(10000);
        while (!PanelShows(Screenshot(server.display()))) {
            ASSERT_FALSE(ready.hasExpired()) << "no panel: " << weston.log().toStdString();
            QThread::msleep(50);
        }
        start("",
              QStringList {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + WestonServer::socket()}
                  + settings);
    }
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
    // The program's Wayland requests, written to its standard error, go to a
    // file that the program never waits to write.
    const QString requests = home.path() + "/requests";
    program.setStandardErrorFile(requests);
    ASSERT_NO_FATAL_FAILURE(startUnderWeston(server, weston, output, {"WAYLAND_DEBUG=client"}));
    auto said = [&] {
        QFile file(requests);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // A picture of the screen in which found finds what it looks for, within
    // the time; a null image when none came.
    auto awaitScreen = [&](const std::function<bool(const QImage &)> &found, int milliseconds) {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && program.state() == QProcess::Running) {
            const QImage shot = Screenshot(server.display());
            if (!shot.isNull() && found(shot))
                return shot;
            QThread::msleep(50);
        }
        return QImage();
    };
    const QRect board = BoardOf(awaitScreen(
        [](const QImage &shot) { return MissingOfTheMainWindow(shot).empty(); }, 20000));
    ASSERT_FALSE(board.isEmpty()) << "no main window: " << weston.log().toStdString();

    XClient x(server.display());
    ASSERT_TRUE(x.connected());
    // The compositor moves its pointer by as far as the X server's moves, and
    // keeps it on its output: pushed into one corner and then the opposite
    // one, it stands where the X server's does from then on. It rests in the
    // far corner, out of the pictures, after each move over a window.
    const QPoint corner(output.width() - 1, output.height() - 1);
    x.pointTo(0, 0);
    x.pointTo(corner.x(), corner.y());
    x.pointTo(board.center().x(), board.center().y());
    x.pointTo(corner.x(), corner.y());
    QImage shot = awaitScreen(
        [](const QImage &shot) { return MinimiseButtonOf(shot, GuideOf(shot)).has_value(); },
        10000);
    ASSERT_FALSE(shot.isNull()) << "no guide with a title bar of three buttons";
    const QRect guide = GuideOf(shot);
    const QPoint minimise = *MinimiseButtonOf(shot, guide);
    x.click(minimise.x(), minimise.y());
    x.pointTo(corner.x(), corner.y());

    // Qt asks the compositor to minimise the guide.
    const QDeadlineTimer asked(10000);
    while (!said().contains("set_minimized")) {
        ASSERT_FALSE(asked.hasExpired()) << "the click did not minimise the guide";
        QThread::msleep(50);
    }
    // A second later, long after the compositor acted on that, the guide shows.
    QThread::sleep(1);
    shot = awaitScreen(
        [&](const QImage &shot) {
            return GuideOf(shot).size() == guide.size()
                   && GuideButtonOf(shot, GuideOf(shot)).has_value();
        },
        5000);
    ASSERT_FALSE(shot.isNull()) << "the guide is gone";

    const QPoint close = *GuideButtonOf(shot, GuideOf(shot));
    x.click(close.x(), close.y());
    x.pointTo(corner.x(), corner.y());
    shot = awaitScreen([](const QImage &shot) { return GuideOf(shot).isEmpty(); }, 5000);
    ASSERT_FALSE(shot.isNull()) << "the guide's button did not close it";
    const QPoint go = GoButtonOf(shot, board);
    x.click(go.x(), go.y());
    x.pointTo(corner.x(), corner.y());
    EXPECT_FALSE(
        awaitScreen([&](const QImage &shot) { return RabbitsOn(shot, board); }, 5000).isNull())
        << "no rabbits after Go";
    EXPECT_EQ(program.state(), QProcess::Running);
    // The program ends before the compositor that it shows on.
    program.kill();
    program.waitForFinished();
}
