/*
 * Prepares tests that send the update download through real HTTP transfers: after the base setup
 * it starts the app and loads its texts. Members provide a loopback server, proxy-free transfers,
 * counted beeps and, for the fixture's lifetime, transfer bounds with short waits. Helpers build
 * server responses and read, write or clear files in the Desktop folder under the temporary
 * directory.
 */
#pragma once

#include "app/texts/AppTextsModule.h"
#include "framework/net/CurlTransfer.h"
#include "support/AppFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingBeeps.h"

#include <QDir>
#include <QFile>

// A started application with its texts, a temporary Desktop, a loopback
// server reached without proxies, short transfer time-outs and counted beeps.
class UpdateRouteFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startApp();
        SetAppTexts();
    }

    static LoopbackHttpServer::Response Body(const QByteArray &body)
    {
        LoopbackHttpServer::Response response;
        response.body = body;
        return response;
    }

    QString desktop() const { return temp.path() + QStringLiteral("/Desktop"); }
    QString onDesktop(const QString &name) const { return desktop() + '/' + name; }
    QStringList desktopFiles() const
    {
        // Files only, system ones included, sorted by name so tests can compare lists directly.
        return QDir(desktop()).entryList(QDir::Files | QDir::System, QDir::Name);
    }
    void clearDesktop() const
    {
        for (const QString &name : desktopFiles())
            QFile::remove(onDesktop(name));
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // An unreadable file reads as "<missing>", which no expected content equals, so the
        // comparison fails instead of matching empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    NoProxies noProxies;
    LoopbackHttpServer server;
    RecordingBeeps beeps;

private:
    static fw::CurlTransfer::Bounds shortTimeOuts()
    {
        // Starts from the defaults so every other bound, such as the size bound, stays at its
        // default; only the connect and low-speed waits shrink, which keeps stalled transfers
        // short.
        fw::CurlTransfer::Bounds bounds = fw::CurlTransfer::DefaultBounds;
        bounds.connect = std::chrono::seconds(2);
        bounds.lowSpeedTime = std::chrono::seconds(1);
        return bounds;
    }

    const fw::ScopedOverride<std::optional<fw::CurlTransfer::Bounds>> m_bounds {
        fw::CurlTransfer::BoundsSeam, shortTimeOuts()};
};
