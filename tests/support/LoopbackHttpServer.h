#pragma once

#include "support/ScopedEnvironment.h"

#include <QByteArray>
#include <QList>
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
// response and is then closed.
class LoopbackHttpServer
{
public:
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

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // The response for requests of this path ("/feed.xml"); an unknown path
    // gets 404 with a short body.
    void route(const QByteArray &path, Response response);
    // A 302 to the given address.
    void redirect(const QByteArray &path, const QByteArray &location);

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QByteArray &path) const;
    // The paths requested so far, in order.
    std::vector<QByteArray> requests() const;

    // A port on 127.0.0.1 on which nothing listens (bound, then released).
    static int unusedPort();

private:
    void acceptLoop();
    void serve(int connection);
    Response responseFor(const QByteArray &path);
    bool waitReadable(int fd) const;
    bool sendAll(int fd, const QByteArray &bytes) const;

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
