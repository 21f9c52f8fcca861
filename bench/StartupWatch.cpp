// Starts a program on the X display named by DISPLAY and prints, in
// milliseconds, how long its first top-level window took to show drawn
// content, then its resident memory in kilobytes after a settling time, and
// ends it.
//
// Drawn content is the first damage that covers a top-level window whole: a
// Qt program flushes its whole window after its first paint, while the damage
// that the X server itself reports when a window is mapped or resized covers
// only what the window was before (a window made visible at one size and then
// placed over the screen shows that damage long before it draws).
//
// Usage: startup_watch SETTLE_MS PROGRAM [ARGUMENTS...]
// Output: "<ms> <rss-kB>" on one line; exit 1 when no window appeared in 20 s.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

bool CoversWholeWindow(const xcb_damage_notify_event_t &damage)
{
    return damage.area.x <= 0 && damage.area.y <= 0
           && damage.area.x + damage.area.width >= damage.geometry.width
           && damage.area.y + damage.area.height >= damage.geometry.height;
}

// Waits for the first damage that covers a whole top-level window that is not
// a pop-up; false after the deadline.
bool WaitForDrawnWindow(xcb_connection_t *c, uint8_t damageEvent, Clock::time_point deadline)
{
    const int fd = xcb_get_file_descriptor(c);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (!created->override_redirect) {
                    xcb_damage_create(c, xcb_generate_id(c), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(c);
                }
            } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
                auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (CoversWholeWindow(*damage))
                    return true;
            }
        }
        pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 5);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_watch SETTLE_MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_watch: no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    xcb_discard_reply(c, xcb_damage_query_version(c, 1, 1).sequence);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const bool shown = WaitForDrawnWindow(c, damage->first_event, start + std::chrono::seconds(20));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKilobytes(child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    if (!shown)
        return 1;
    std::printf("%.1f %ld\n", ms, rss);
    return 0;
}
