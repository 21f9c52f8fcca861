#pragma once

#include "support/ScopedEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A small HTTP/1.1 server for tests: it listens on 127.0.0.1 at a port the
// system chooses and answers each request from a table of scripted responses,
// on threads of its own, so that the code under test may block (a libcurl
// transfer) or wait on its event loop (Qt Network). Every connection gets one
// response and is then closed. Over HTTPS it shows a self-signed certificate
// for 127.0.0.1 (tests/support/LoopbackServer.crt), which no client trusts
// unless a TrustedCertificate is in force.
class LoopbackHttpServer
{
public:
    enum class Scheme { Http, Https };

    // For its lifetime, Qt's default TLS configuration trusts the server's
    // certificate; the previous configuration is put back at its end.
    class TrustedCertificate
    {
    public:
        TrustedCertificate();
        ~TrustedCertificate();
        TrustedCertificate(const TrustedCertificate &) = delete;
        TrustedCertificate &operator=(const TrustedCertificate &) = delete;

    private:
        QSslConfiguration m_previous;
    };

    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Send a Content-Length header (otherwise the body ends when the
        // connection closes).
        bool announceLength = true;
        // A Content-Length to announce instead of the body's true size, for a
        // connection that closes before the whole body has come.
        long long announcedLength = -1;
        // Accept the request and never answer, until the server stops.
        bool stall = false;
        // Send the body in pieces of this size with a pause after each one,
        // so that a client sees its transfer progress.
        int pieceSize = 0;
        std::chrono::milliseconds pause {0};
    };

    explicit LoopbackHttpServer(Scheme scheme = Scheme::Http);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // The response for requests of this path ("/feed.xml"); an unknown path
    // gets 404 with a short body.
    void route(const QByteArray &path, Response response);
    // A 302 to the given address.
    void redirect(const QByteArray &path, const QByteArray &location);

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" (or "https://") followed by the path.
    QString url(const QByteArray &path) const;
    // The paths requested so far, in order; over HTTPS, only those of
    // connections whose handshake succeeded.
    std::vector<QByteArray> requests() const;

    // A port on 127.0.0.1 on which nothing listens (bound, then released).
    static int unusedPort();

private:
    class Connection;
    class PlainConnection;
    class TlsConnection;

    void acceptLoop();
    void serve(Connection &connection);
    Response responseFor(const QByteArray &path);
    bool waitReadable(int fd) const;
    bool stopping() const;

    Scheme m_scheme;
    int m_listener = -1;
    int m_port = 0;
    // Written to when the server stops, to wake every thread.
    int m_stopPipe[2] = {-1, -1};
    mutable std::mutex m_mutex;
    std::map<QByteArray, Response> m_routes;
    std::vector<QByteArray> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

// Takes the proxy variables out of the environment for its lifetime, so that
// a client reaches a loopback server directly, then puts them back.
class NoProxies
{
public:
    NoProxies();

private:
    std::list<ScopedEnvironment> m_unset;
};
