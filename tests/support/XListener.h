#pragma once

#include <QString>

#include <atomic>
#include <thread>

// Something listening where an X server would listen on TCP, on the loopback
// address, for a free display number above 1000. It never answers, as a
// server that hangs, until told to pass its connections on to a real local
// server; it counts the connections it has taken.
class XListener
{
public:
    XListener() = default;
    XListener(const XListener &) = delete;
    XListener &operator=(const XListener &) = delete;
    ~XListener();

    // False when no display number was free.
    bool listen();
    // Its display name, "127.0.0.1:<number>".
    QString display() const { return QStringLiteral("127.0.0.1:%1").arg(m_number); }
    // From now on, every connection is passed on to the local X server of
    // that display number, on a thread of the listener's own.
    void forwardTo(int number);
    int accepted() const { return m_accepted; }
    // The connections that it could not pass on: the local server took none.
    int unforwarded() const { return m_unforwarded; }

private:
    void forward(int number);

    int m_listener = -1;
    int m_number = 0;
    int m_stop[2] = {-1, -1};
    std::atomic<int> m_accepted {0};
    std::atomic<int> m_unforwarded {0};
    std::thread m_thread;
};
