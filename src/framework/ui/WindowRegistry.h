#pragma once

#include "framework/ui/WindowEvents.h"

#include <QPointer>
#include <QWidget>

namespace fw {

// Keeps the program's single-instance windows, so that all of them can be
// destroyed together before the QApplication goes.
class WindowRegistry
{
public:
    static void add(QWidget *window);
    // Deletes every registered window still alive, the newest first.
    static void destroyAll();
};

template<class W>
QPointer<W> &InstanceSlot()
{
    static QPointer<W> instance;
    return instance;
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
    }
    return *instance;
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
