// A small HTTP server on 127.0.0.1 for the update check's tests: each path answers with a
// scripted status, headers and body, or not at all. It listens on a free port of the loopback
// address only, runs in the test's own event loop, and stops when it goes out of scope.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace mivo::test {

class TLocalHttpServer : public QObject {
public:
    struct TResponse {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool silent = false;  // never answers, keeps the connection open
    };

    TLocalHttpServer()
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0)) << server_.errorString().toStdString();
        connect(&server_, &QTcpServer::newConnection, this, &TLocalHttpServer::Accept);
    }

    QString BaseAddress() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }

    // Paths without a route answer 404.
    void Route(const QByteArray& path, const TResponse& response) { routes_[path] = response; }

    // The paths asked for, in order.
    QStringList requests;

private:
    void Accept()
    {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(&server_);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        }
    }

    void Serve(QTcpSocket* socket)
    {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray("/");
        requests << QString::fromLatin1(path);
        TResponse response{404, "Not Found", "<html><body>Not here</body></html>", {}, false};
        if (routes_.contains(path))
            response = routes_[path];
        if (response.silent)
            return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " " +
                            response.reason + "\r\n";
        for (const auto& [name, value] : response.headers)
            answer += name + ": " + value + "\r\n";
        answer += "Content-Length: " + QByteArray::number(response.body.size()) +
                  "\r\nConnection: close\r\n\r\n" + response.body;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QByteArray, TResponse> routes_;
    QMap<QTcpSocket*, QByteArray> pending_;
};

} // namespace mivo::test
