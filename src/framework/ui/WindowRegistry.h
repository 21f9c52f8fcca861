#pragma once

#include "framework/ui/WindowEvents.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// Keeps the program's single-instance windows, so that all of them can be
// destroyed together before the QApplication goes.
class WindowRegistry
{
public:
    static void add(QWidget *window);
    // Deletes every registered window still alive, the newest first, and
    // forgets the changes still waiting for windows not made (see Change).
    static void destroyAll();
    // Registers what forgets the changes waiting for one window class.
    static void addWaitingChanges(std::function<void()> forget);
};

template<class W>
QPointer<W> &InstanceSlot()
{
    static QPointer<W> instance;
    return instance;
}

template<class W>
using WindowChange = std::function<void(W &)>;

template<class W>
std::vector<std::pair<std::string, WindowChange<W>>> &WaitingChanges()
{
    static std::vector<std::pair<std::string, WindowChange<W>>> waiting;
    return waiting;
}

// Runs the changes waiting for the window just made, in the order they came.
template<class W>
void ApplyWaitingChanges(W &window)
{
    auto waiting = std::move(WaitingChanges<W>());
    WaitingChanges<W>().clear();
    for (auto &[key, change] : waiting)
        change(window);
}

// The single instance of a window class: created on first use, registered,
// and the same object on every later call until WindowRegistry::destroyAll.
// A new window and its controls are opened (RaiseOpen) once constructed; the
// window is already the instance while its Open runs.
template<class W>
W &Instance()
{
    QPointer<W> &instance = InstanceSlot<W>();
    if (!instance) {
        instance = new W;
        WindowRegistry::add(instance);
        RaiseOpen(instance);
        ApplyWaitingChanges(*instance);
    }
    return *instance;
}

// Changes the single instance of W: at once when it exists, otherwise right
// after its Open when it is first made, so that setting the texts of a window
// nobody has opened yet does not make it. Changes made at once and changes
// that waited leave the window the same. Of the changes waiting under one key,
// the last replaces the earlier one in its place: a window never opened costs
// nothing however often the language changes.
template<class W>
void Change(const std::string &key, WindowChange<W> change)
{
    if (W *window = InstanceSlot<W>().data()) {
        change(*window);
        return;
    }
    auto &waiting = WaitingChanges<W>();
    if (waiting.empty())
        WindowRegistry::addWaitingChanges([] { WaitingChanges<W>().clear(); });
    const auto same = std::find_if(waiting.begin(), waiting.end(),
                                   [&](const auto &entry) { return entry.first == key; });
    if (same != waiting.end())
        same->second = std::move(change);
    else
        waiting.emplace_back(key, std::move(change));
}

// The single instance of W when it exists, otherwise nullptr; never creates it.
template<class W>
W *ExistingInstance()
{
    return InstanceSlot<W>().data();
}

// Whether the single instance of W exists now; never creates it.
template<class W>
bool InstanceExists()
{
    return ExistingInstance<W>() != nullptr;
}

} // namespace fw
