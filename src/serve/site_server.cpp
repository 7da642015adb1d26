/*
 * Serves the site's folder over HTTP on the loopback addresses and tells open pages about finished
 * runs. AcceptConnections wires up each socket, and ReadRequest collects the request head, checks
 * it and picks one answer: a status, a file or the event stream. Ordinary answers close their
 * connection, while stream sockets stay in streams_ until they disconnect. RunEnded raises
 * generation_, which is part of Version and so of each HTML page's script and entity tag, and
 * sends an event to the open streams.
 */
#include "serve/site_server.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QMimeDatabase>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <sys/stat.h>

#include "base/text_helpers.h"
#include "serve/http_request.h"
#include "serve/live_reload.h"
#include "serve/site_path.h"

namespace mivo {

namespace {

// Ports tried after the default when it is taken.
constexpr int kPortsToTry = 100;
// The time a client has to send its whole request.
constexpr int kRequestTimeoutMs = 10000;

const char* ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 414: return "URI Too Long";
    default: return "Internal Server Error";
    }
}

QByteArray StatusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) + "\r\n";
}

// RFC 9110's IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT", in English whatever the locale.
QByteArray HttpDate(const QDateTime& time)
{
    return QLocale::c()
        .toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

QDateTime ParseHttpDate(const std::string& text)
{
    // The parsed clock time comes out as local time; setTimeZone then keeps its digits and
    // declares them UTC. Converting instead would shift the time by the local offset. Other date
    // formats give an invalid time, which AnswerFile ignores.
    QDateTime time = QLocale::c().toDateTime(QString::fromStdString(text),
                                             QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    time.setTimeZone(QTimeZone::utc());
    return time;
}

bool IsHtml(const QString& mime)
{
    return mime == QLatin1String("text/html") || mime == QLatin1String("application/xhtml+xml");
}

} // namespace

TSiteServer::TSiteServer(std::string root, QObject* parent)
    : QObject(parent), root_(std::move(root)),
      startId_(QByteArray::number(QDateTime::currentMSecsSinceEpoch()))
{
}

TSiteServer::~TSiteServer() = default;

bool TSiteServer::Listen(std::uint16_t port, std::string* error)
{
    // A given port is tried alone; port 0 means the default and those after it, up to 100 in all
    // and not beyond 65535.
    const int first = port ? port : kDefaultSitePort;
    const int last = port ? port : std::min(65535, first + kPortsToTry - 1);
    QString why;
    for (int candidate = first; candidate <= last; ++candidate) {
        auto* v4 = new QTcpServer(this);
        if (!v4->listen(QHostAddress::LocalHost, static_cast<quint16>(candidate))) {
            why = v4->errorString();
            delete v4;
            continue;
        }
        // A system without IPv6 on its loopback serves on 127.0.0.1 alone.
        auto* v6 = new QTcpServer(this);
        if (!v6->listen(QHostAddress::LocalHostIPv6, static_cast<quint16>(candidate))) {
            // If another program holds the port on IPv6, the IPv4 listener is given up too and the
            // next port tried; otherwise "localhost" could reach either program, depending on the
            // address the browser picks.
            const bool taken = v6->serverError() == QAbstractSocket::AddressInUseError;
            why = v6->errorString();
            delete v6;
            if (taken) {
                delete v4;
                continue;
            }
            v6 = nullptr;
        }
        for (QTcpServer* listener : {v4, v6}) {
            if (!listener)
                continue;
            listeners_.push_back(listener);
            connect(listener, &QTcpServer::newConnection, this, &TSiteServer::AcceptConnections);
        }
        port_ = static_cast<std::uint16_t>(candidate);
        return true;
    }
    // Holds the reason of the last port tried only.
    if (error) {
        *error = port ? "cannot serve on port " + std::to_string(port) + ": " + why.toStdString()
                      : "cannot serve on any port from " + std::to_string(first) + " to " +
                            std::to_string(last) + ": " + why.toStdString();
    }
    return false;
}

std::string TSiteServer::Address() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void TSiteServer::AcceptConnections()
{
    for (QTcpServer* listener : listeners_) {
        // One signal may stand for several waiting connections, so each listener is emptied.
        while (QTcpSocket* socket = listener->nextPendingConnection()) {
            // A client that never finishes its request does not hold a connection for ever.
            QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
                // The socket is the timer's context, so the call is dropped if the socket is
                // deleted first. Once "answered" is set, a long download or an event stream is not
                // cut off.
                if (!socket->property("answered").toBool())
                    socket->abort();
            });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Taken out of streams_ before deletion, so RunEnded does not write to a socket
                // that is gone.
                streams_.erase(std::remove(streams_.begin(), streams_.end(), socket), streams_.end());
                socket->deleteLater();
            });
        }
    }
}

bool TSiteServer::IsOwnHost(const std::string& host) const
{
    // The Host header must name this machine and this port, as in "localhost:8080" for port 8080,
    // in any letter case. A page of another site whose name resolves to the loopback address sends
    // that name and gets 403.
    const std::string port = ":" + std::to_string(port_);
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"})
        if (SameTextNoCase(host, name + port))
            return true;
    return false;
}

void TSiteServer::ReadRequest(QTcpSocket* socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll();  // one request per connection; the rest is not read
        return;
    }
    // A request may arrive in pieces: what came earlier is kept in the socket's "head" property
    // and parsed again from the start together with the new bytes.
    QByteArray buffer = socket->property("head").toByteArray() + socket->readAll();
    THttpRequest request;
    const THeadStatus status =
        ParseRequestHead(std::string_view(buffer.constData(), buffer.size()), request);
    if (status == THeadStatus::Incomplete) {
        socket->setProperty("head", buffer);
        return;
    }
    socket->setProperty("head", QVariant());
    // Set before any answer is written, so bytes that arrive later are thrown away and the request
    // timeout no longer applies.
    socket->setProperty("answered", true);
    if (status == THeadStatus::TooLong)
        return AnswerStatus(socket, 414);
    if (status == THeadStatus::Malformed)
        return AnswerStatus(socket, 400);
    if (!IsOwnHost(request.host))
        return AnswerStatus(socket, 403);
    const bool head = request.method == "HEAD";
    if (!head && request.method != "GET")
        return AnswerStatus(socket, 405, "Allow: GET, HEAD\r\n");
    // GET and HEAD carry no body; one announced would be read as the next request, so the
    // request is refused.
    if (request.hasBody)
        return AnswerStatus(socket, 400);
    // Compared before the disk is asked, so no file can take the stream's path. A HEAD request
    // goes on to the file lookup, as a stream has no end to measure.
    if (request.target == kLiveReloadPath && !head)
        return OpenEventStream(socket);

    const TSiteFile file = ResolveSitePath(root_, request.target);
    switch (file.kind) {
    case TSiteFile::TKind::File:
        return AnswerFile(socket, file.path, head, request);
    case TSiteFile::TKind::AddSlash:
        return AnswerStatus(socket, 301, "Location: " + QByteArray::fromStdString(file.path) + "\r\n");
    case TSiteFile::TKind::Forbidden:
        return AnswerStatus(socket, 403);
    case TSiteFile::TKind::BadRequest:
        return AnswerStatus(socket, 400);
    case TSiteFile::TKind::NotFound:
        return AnswerStatus(socket, 404);
    }
}

void TSiteServer::Answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    // Ends the header block, so `head` must consist of whole lines, each with its own line break.
    socket->write(head + "Connection: close\r\n\r\n");
    if (!body.isEmpty())
        socket->write(body);
    // Closes only after the bytes still waiting have been written, so a large body is not cut
    // short.
    socket->disconnectFromHost();
}

void TSiteServer::AnswerStatus(QTcpSocket* socket, int status, const QByteArray& extraHeaders)
{
    const QByteArray body = QByteArray::number(status) + ' ' + ReasonOf(status) + '\n';
    Answer(socket,
           StatusLine(status) + extraHeaders + "Content-Type: text/plain; charset=utf-8\r\n" +
               "Content-Length: " + QByteArray::number(body.size()) + "\r\n",
           body);
}

void TSiteServer::AnswerFile(QTcpSocket* socket, const std::string& path, bool headOnly,
                             const THttpRequest& request)
{
    QFile file(QString::fromStdString(path));
    struct stat st {};
    // The data comes from the open handle rather than the path: if a run replaces the file by
    // rename meanwhile, size, time and content still belong to the same file.
    if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &st) != 0)
        return AnswerStatus(socket, file.error() == QFileDevice::PermissionsError ? 403 : 404);
    // HTTP dates count whole seconds, and a run rewrites a page many times a second: the
    // entity tag (inode, size, modification time in nanoseconds) is what tells two versions
    // apart, and a browser that has one asks with it.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec, QTimeZone::utc());
    const QString mime =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchExtension).name();
    // A page carries the site's version in its script: a page sent before the last change of
    // the site is not the page to keep.
    const QByteArray tag = '"' + (IsHtml(mime) ? Version() + '-' : QByteArray()) + QByteArray::number(static_cast<qulonglong>(st.st_ino), 16) + '-' +
                           QByteArray::number(static_cast<qlonglong>(st.st_size), 16) + '-' +
                           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec), 16) + '.' +
                           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec), 16) + '"';
    // For inode 255 and 16 bytes the tag holds "ff-10-" and then the time, with the site's version
    // in front for HTML only. A run that changes any output therefore makes every page's tag new,
    // while images and styles keep theirs.
    const QByteArray validators =
        "Last-Modified: " + HttpDate(modified) + "\r\nETag: " + tag + "\r\n";
    // Pages change under the browser with every run: it must ask each time, and a 304 keeps
    // the asking cheap.
    const QByteArray cache = "Cache-Control: no-cache\r\n";
    bool unchanged = false;
    // If-None-Match wins when both headers are sent, as the date alone cannot tell two writes
    // within one second apart.
    if (!request.ifNoneMatch.empty()) {
        // A list of quoted tags: a quoted tag inside it is one of them.
        unchanged = request.ifNoneMatch == "*" ||
                    QByteArray::fromStdString(request.ifNoneMatch).contains(tag);
    } else if (!request.ifModifiedSince.empty()) {
        const QDateTime since = ParseHttpDate(request.ifModifiedSince);
        // `modified` was built from whole seconds, like the header's date. With the fraction kept,
        // a file saved at 10.5 s would be later than the 10 s the browser returns and would never
        // count as unchanged.
        unchanged = since.isValid() && modified <= since;
    }
    if (unchanged)
        return Answer(socket, StatusLine(304) + validators + cache, {});
    QByteArray body = file.readAll();
    // Done before Content-Length is computed, so the length includes the script.
    if (IsHtml(mime))
        body = QByteArray::fromStdString(WithLiveReload(std::string_view(body.constData(), body.size()),
                                                        Version().toStdString()));
    // A HEAD request gets the same headers, with the length of the body a GET would receive, but
    // no body.
    Answer(socket,
           StatusLine(200) + "Content-Type: " + mime.toLatin1() + "\r\n" +
               "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + validators + cache,
           headOnly ? QByteArray() : body);
}

void TSiteServer::OpenEventStream(QTcpSocket* socket)
{
    // No Content-Length and no close: the response stays open and events are added to it. The
    // retry field asks the browser to reconnect after 500 ms when the connection breaks.
    socket->write(StatusLine(200) +
                  "Content-Type: text/event-stream\r\nCache-Control: no-cache\r\n\r\nretry: 500\n\n");
    // The version comes first, so a page that missed a reload can tell at once; the last run's
    // problems follow, since the page may have been opened after that run.
    SendEvent(socket, "hello", Version());
    SendEvent(socket, "problems", problemsJson_);
    streams_.push_back(socket);
}

void TSiteServer::SendEvent(QTcpSocket* socket, const char* name, const QByteArray& data)
{
    // The blank line ends the event. `data` must be a single line, as a line break inside it would
    // end the data field early.
    socket->write(QByteArray("event: ") + name + "\ndata: " + data + "\n\n");
}

QByteArray TSiteServer::Version() const
{
    // With the start at 1000 and generation_ at 2 this is "1000:2".
    return startId_ + ':' + QByteArray::number(static_cast<qulonglong>(generation_));
}

void TSiteServer::RunEnded(bool outputsChanged, const std::vector<TSiteProblem>& problems)
{
    // Raised before the events go out, so a page that reloads is sent with the new version and
    // does not find its stream opening on another one.
    if (outputsChanged)
        ++generation_;
    // Kept for streams opened later. A "reload" event carries no problems, because the reloaded
    // page opens a new stream and gets them there.
    problemsJson_ = QByteArray::fromStdString(ProblemsJson(problems));
    for (QTcpSocket* socket : streams_)
        SendEvent(socket, outputsChanged ? "reload" : "problems",
                  outputsChanged ? QByteArray() : problemsJson_);
}

} // namespace mivo
