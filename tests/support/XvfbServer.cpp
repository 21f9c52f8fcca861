#include "support/XvfbServer.h"

#include "support/ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <csignal>
#include <unistd.h>

XvfbServer::~XvfbServer()
{
    EndProcess(m_process);
}

bool XvfbServer::start(const QStringList &arguments, QSize screen)
{
    // Tests run side by side: each starts its search somewhere else and goes
    // on past numbers that are taken.
    const int first = 1001 + int(::getpid() % 500);
    EndWithTestProcess(m_process, SIGTERM);
    for (int number = first; number < first + 50; ++number) {
        // -noreset: the server would start afresh each time its last client
        // leaves (a picture of the screen taken before the compositor has
        // connected, say), and turn away a client that connects meanwhile.
        m_process.start(
            QStringLiteral("Xvfb"),
            QStringList {QStringLiteral(":%1").arg(number), "-screen", "0",
                         QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                         "-nolisten", "tcp", "-noreset", "-displayfd", "1"}
                + arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        // The server writes its display number once it accepts connections,
        // or ends where the number is taken. Several servers starting at once
        // on a busy machine take seconds to compile their keyboard maps.
        if (m_process.waitForReadyRead(30000)
            && m_process.readAllStandardOutput().trimmed() == QByteArray::number(number)) {
            m_number = number;
            return true;
        }
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    return false;
}

void WriteXAuthority(const QString &path, const QByteArray &cookie)
{
    auto field = [](const QByteArray &bytes) {
        QByteArray length(2, '\0');
        qToBigEndian<quint16>(quint16(bytes.size()), length.data());
        return length + bytes;
    };
    QByteArray entry(2, '\0');
    qToBigEndian<quint16>(0xFFFF, entry.data()); // any address
    entry += field({}) + field({}) + field("MIT-MAGIC-COOKIE-1") + field(cookie);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(entry);
}

QString NoServerDisplay()
{
    int number = 2001;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    return QStringLiteral(":%1").arg(number);
}
