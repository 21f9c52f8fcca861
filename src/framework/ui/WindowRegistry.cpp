/*
 * Keeps registered windows in one list built on first use and deletes them newest first; each
 * entry is a QPointer, so a window already deleted elsewhere reads as null, and deleting null does
 * nothing.
 */
#include "framework/ui/WindowRegistry.h"

#include <vector>

namespace fw {

namespace {
std::vector<QPointer<QWidget>> &windows()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}
} // namespace

void WindowRegistry::add(QWidget *window)
{
    windows().emplace_back(window);
}

void WindowRegistry::destroyAll()
{
    auto &list = windows();
    while (!list.empty()) {
        QPointer<QWidget> window = list.back();
        list.pop_back();
        delete window.data();
    }
}

} // namespace fw
