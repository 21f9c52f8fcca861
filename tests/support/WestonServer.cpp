#include "support/WestonServer.h"

#include "support/ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

WestonServer::~WestonServer()
{
    EndProcess(m_process);
}

bool WestonServer::start(const QString &xDisplay, const QString &runtimeFolder, QSize output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), xDisplay);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // The compositor ends with the test process however that ends; its own
    // clients (the panel) end with it.
    EndWithTestProcess(m_process, SIGTERM);
    // A configuration of its own makes the desktop the same everywhere: no
    // idle time, no lock screen, plain colours; no fading in or out, so that
    // a window that closes leaves the output at once and no picture shows a
    // window that has gone, with buttons that a click no longer finds; and no
    // keyboard on the screen, which would cover the output's bottom whenever
    // a text field has the focus, and through which the compositor would
    // pass the keys that reach a text field, once it has started.
    const QString config = runtimeFolder + QStringLiteral("/weston.ini");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QStringLiteral("[core]\nidle-time=0\n\n"
                       "[shell]\nlocking=false\nstartup-animation=none\nclose-animation=none\n"
                       "background-color=0xff%1\npanel-color=0xff%2\n\n"
                       "[input-method]\npath=\n")
            .arg(BackgroundColour, 6, 16, QLatin1Char('0'))
            .arg(PanelColour, 6, 16, QLatin1Char('0'))
            .toLatin1());
    file.close();
    // The CPU renderer needs no graphics driver.
    m_process.start(QStringLiteral("weston"),
                    {QStringLiteral("--backend=x11-backend.so"), "--use-pixman",
                     "--config=" + config, "--socket=" + socket(),
                     QStringLiteral("--width=%1").arg(output.width()),
                     QStringLiteral("--height=%1").arg(output.height())});
    if (!m_process.waitForStarted(5000))
        return false;
    const QString path = runtimeFolder + QLatin1Char('/') + socket();
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QString WestonServer::log()
{
    m_log += QString::fromLocal8Bit(m_process.readAll());
    return m_log;
}
