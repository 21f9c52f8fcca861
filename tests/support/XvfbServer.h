#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

// An X server of a test's own (Xvfb, from the packages that script/setup
// installs) on a free display number above 1000, ended with the object
// or with the thread that started it.
class XvfbServer
{
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;
    ~XvfbServer();

    // Starts the server with these further arguments (for instance "-auth"
    // and a file) and a screen of this size; false when no server could be
    // started.
    bool start(const QStringList &arguments = {}, QSize screen = QSize(320, 200));
    // Its display name, ":<number>".
    QString display() const { return QStringLiteral(":%1").arg(m_number); }
    int number() const { return m_number; }

private:
    QProcess m_process;
    int m_number = 0;
};

// Writes an authority file that holds one MIT-MAGIC-COOKIE-1 for any display.
void WriteXAuthority(const QString &path, const QByteArray &cookie);

// A display name, ":<number>", with no local X server behind it.
QString NoServerDisplay();
