#pragma once

#include <QColor>
#include <QProcess>
#include <QSize>
#include <QString>

// A Wayland compositor of a test's own (weston, from the packages that
// script/setup installs) with one output shown in a window of an X server,
// and its socket in a private runtime folder of the test's; ended with the
// object or with the thread that started it.
class WestonServer
{
public:
    WestonServer() = default;
    WestonServer(const WestonServer &) = delete;
    WestonServer &operator=(const WestonServer &) = delete;
    ~WestonServer();

    // Starts the compositor on the X display with one output of this size,
    // its configuration and socket in runtimeFolder (the XDG_RUNTIME_DIR of
    // its clients, mode 0700); false when the socket did not appear within
    // 10 s (see log()).
    bool start(const QString &xDisplay, const QString &runtimeFolder, QSize output);
    // The socket's name, for WAYLAND_DISPLAY.
    static QString socket() { return QStringLiteral("wayland-tumbledrake"); }
    // The colours of the desktop: the panel along the output's top edge, in
    // front of a background of one colour.
    static constexpr QRgb PanelColour = 0x101010;
    static constexpr QRgb BackgroundColour = 0x303030;
    // What the compositor has said so far.
    QString log();

private:
    QProcess m_process;
    QString m_log;
};
