#include "support/WestonServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

WestonServer::~WestonServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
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
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The CPU renderer needs no graphics driver; no weston.ini and no idle
    // time make it the same everywhere.
    m_process.start(QStringLiteral("weston"),
                    {QStringLiteral("--backend=x11-backend.so"), "--use-pixman", "--no-config",
                     "--idle-time=0", "--socket=" + socket(),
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
