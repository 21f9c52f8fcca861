#include "framework/ui/WindowRegistry.h"

#include <vector>

namespace fw {

namespace {
std::vector<QPointer<QWidget>> &windows()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}

std::vector<std::function<void()>> &waitingChanges()
{
    static std::vector<std::function<void()>> forgetters;
    return forgetters;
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
    auto forgetters = std::move(waitingChanges());
    waitingChanges().clear();
    for (const auto &forget : forgetters)
        forget();
}

void WindowRegistry::addWaitingChanges(std::function<void()> forget)
{
    waitingChanges().push_back(std::move(forget));
}

} // namespace fw
