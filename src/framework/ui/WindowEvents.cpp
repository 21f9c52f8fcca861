#include "framework/ui/WindowEvents.h"

#include "framework/core/Guard.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace fw {

namespace {

// Raises Activate on its window at each activation of that window. The window
// owns it.
class ActivationWatcher : public QObject
{
public:
    explicit ActivationWatcher(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate)
            RaiseActivate(m_window);
        return false;
    }

private:
    QWidget *m_window;
};

void watchActivation(QWidget *window)
{
    for (QObject *child : window->children())
        if (dynamic_cast<ActivationWatcher *>(child))
            return;
    new ActivationWatcher(window);
}

// Calls visit for every widget of root's tree, children before the widget
// that holds them, in the order they were created; child windows are entered
// only when enterWindows is true.
template<class Visit>
void postOrder(QWidget *root, bool enterWindows, Visit &visit)
{
    // Taken before the walk, and held weakly: a handler may add or delete widgets.
    QList<QPointer<QWidget>> children;
    for (QObject *child : root->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && (enterWindows || !widget->isWindow()))
            children.append(widget);
    }
    const QPointer<QWidget> self(root);
    for (const QPointer<QWidget> &child : children)
        if (child)
            postOrder(child.data(), enterWindows, visit);
    if (self)
        visit(root);
}

} // namespace

void RaiseOpen(QWidget *root)
{
    if (!root)
        return;
    auto open = [](QWidget *widget) {
        if (widget->isWindow())
            watchActivation(widget);
        auto *events = dynamic_cast<WindowEvents *>(widget);
        if (!events || events->m_opened)
            return;
        events->m_opened = true;
        Guard([events] { events->Event_Open(); });
    };
    postOrder(root, true, open);
}

void RaiseActivate(QWidget *window)
{
    if (!window)
        return;
    auto activate = [](QWidget *widget) {
        auto *events = dynamic_cast<WindowEvents *>(widget);
        if (events && events->opened())
            Guard([events] { events->Event_Activate(); });
    };
    postOrder(window, false, activate);
}

} // namespace fw
