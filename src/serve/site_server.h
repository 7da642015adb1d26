// The local web server of watch and serve: the destination folder over HTTP/1.1, on the
// loopback addresses only (127.0.0.1 and ::1), with live reload for the pages it sends.
//
// Built on QTcpServer with a small parser of its own rather than Qt's HTTP server module: the
// event stream of live reload is an answer that stays open, the 414 for a long request line
// and the 403 for a strange Host or an escaped ".." need the request as the client sent it,
// and Qt 6.4's module offers neither.
//
// Answers: GET and HEAD of files (a folder's index.html, no listings), Content-Type from the
// file name, Last-Modified, ETag and 304, 404, 403 for anything outside the folder and for a Host
// that is not this server's own (so a page of another site cannot read it through DNS
// rebinding), 405 for other methods, 400 for a malformed request, 414 for a request line over
// 8 KiB. Every answer closes its connection, but the event stream.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "serve/site_problem.h"

class QTcpServer;
class QTcpSocket;

namespace mivo {

struct THttpRequest;

inline constexpr std::uint16_t kDefaultSitePort = 8040;

class TSiteServer : public QObject {
    Q_OBJECT
public:
    // `root`: the folder to serve.
    explicit TSiteServer(std::string root, QObject* parent = nullptr);
    ~TSiteServer() override;

    // Listens on `port` on both loopback addresses; port 0 takes kDefaultSitePort or the next
    // free one after it. False and `error` when it cannot.
    bool Listen(std::uint16_t port, std::string* error);
    std::uint16_t Port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string Address() const;

    // The folder to serve from now on (a project loaded again may name another).
    void SetRoot(std::string root) { root_ = std::move(root); }

    // A run ended: the pages show `problems` from now on (none: the overlay goes), and with
    // `outputsChanged` every open page loads again.
    void RunEnded(bool outputsChanged, const std::vector<TSiteProblem>& problems);

private Q_SLOTS:
    void AcceptConnections();

private:
    void ReadRequest(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body);
    void AnswerStatus(QTcpSocket* socket, int status, const QByteArray& extraHeaders = {});
    void AnswerFile(QTcpSocket* socket, const std::string& path, bool headOnly,
                    const THttpRequest& request);
    void OpenEventStream(QTcpSocket* socket);
    void SendEvent(QTcpSocket* socket, const char* name, const QByteArray& data);
    bool IsOwnHost(const std::string& host) const;
    // The server's start and its count of runs that changed the site.
    QByteArray Version() const;

    std::string root_;
    std::vector<QTcpServer*> listeners_;
    std::vector<QTcpSocket*> streams_;  // the open event streams
    QByteArray problemsJson_ = "[]";
    QByteArray startId_;
    std::uint64_t generation_ = 0;
    std::uint16_t port_ = 0;
};

} // namespace mivo
