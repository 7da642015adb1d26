// The local server against real clients on the loopback: curl for requests as sent byte for
// byte (--path-as-is keeps "..", escapes and backslashes), a raw socket for requests no client
// would send, and QNetworkAccessManager for a browser-like client.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <vector>

#include "serve/live_reload.h"
#include "serve/site_server.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::WriteText;

// A status of 0 means that no status line came, for example because the client got no answer at
// all.
struct TReply {
    int status = 0;
    std::string head;  // status line and headers
    std::string body;
};

// Cuts at the first blank line and reads the number after the first space, so "HTTP/1.1 404 Not
// Found" gives 404. Without a blank line all of the text counts as head and the body is empty.
TReply SplitReply(const QByteArray& raw)
{
    TReply reply;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    reply.head = raw.left(end < 0 ? raw.size() : end).toStdString();
    reply.body = end < 0 ? std::string() : raw.mid(end + 4).toStdString();
    const auto space = reply.head.find(' ');
    if (space != std::string::npos)
        reply.status = std::atoi(reply.head.c_str() + space + 1);
    return reply;
}

// The test's own event loop keeps answering while a client waits.
void SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QEventLoop loop;
    QTimer tick;
    // Asks every 2 ms whether the condition holds. Running out of time is not reported: the loop
    // just ends, and the caller's own checks have to notice that the reply is missing.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    tick.start(2);
    // The loop is the receiver, so a timer still pending when the wait ends early is dropped
    // together with it and cannot touch a dead object.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// The server answers from this thread's event loop, so waiting for curl with a blocking call would
// keep the server from replying. If curl cannot be started, finished never comes, the wait runs
// out and the status is 0.
TReply Curl(const QStringList& args)
{
    QProcess curl;
    curl.start("curl", QStringList{"-s", "-i", "--path-as-is", "--max-time", "5"} + args);
    bool finished = false;
    QObject::connect(&curl, &QProcess::finished, [&] { finished = true; });
    // Longer than curl's own limit of 5 seconds, so curl gives up first and still delivers what it
    // received.
    SpinUntil([&] { return finished; }, 8000);
    return SplitReply(curl.readAllStandardOutput());
}

// Sends the bytes untouched and collects the answer until the server closes the connection. A
// connection left open costs the full 5 seconds, after which whatever has arrived is returned.
TReply Raw(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", port);
    QByteArray got;
    bool closed = false;
    // Written only once the connection stands; the handlers are run by the loop in SpinUntil.
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { got += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
    SpinUntil([&] { return closed; });
    return SplitReply(got);
}

class SiteServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath("site").toStdString();
        WriteText(root + "/index.html", "<html><body><p>home</p></body></html>");
        WriteText(root + "/style.css", "p{}");
        WriteText(root + "/sub/index.html", "<p>sub</p>");
        WriteText(root + "/sub/notes.txt", "notes");
        QDir().mkpath(QString::fromStdString(root + "/empty"));
        // Lies beside the served folder, not in it. Its text is what no reply may contain.
        WriteText(dir.filePath("secret.txt").toStdString(), "secret");
        // The first argument is the target, the second the link. Two links lead out of the site,
        // one to a file and one to a folder, and the third stays inside; the rows expect 403 for
        // the first two and 200 for the last.
        QFile::link(dir.filePath("secret.txt"), QString::fromStdString(root + "/out.txt"));
        QFile::link(dir.path(), QString::fromStdString(root + "/up"));
        QFile::link(QString::fromStdString(root + "/style.css"), QString::fromStdString(root + "/in.css"));
        server = std::make_unique<TSiteServer>(root);
        std::string error;
        // Port 0 leaves the choice to the server, so the port must be read back before an address
        // can be built.
        ASSERT_TRUE(server->Listen(0, &error)) << error;
        port = QString::number(server->Port());
        base = "http://127.0.0.1:" + port;
    }

    QTemporaryDir dir;
    std::string root;
    std::unique_ptr<TSiteServer> server;
    QString port, base;
};

TEST_F(SiteServerTest, AnswersRequestsAsSent)
{
    struct TRow {
        const char* what;
        QStringList args;  // curl's, after the common ones; "@" stands for the server's address
        int status;
        const char* inHead;  // a text the status line or a header holds
        const char* body;    // the whole body, or null when not checked
    };
    // Any ".." is refused with 403, even one that stays inside the site, and so are its escaped
    // forms, while an escape that cannot be decoded gives 400. The limit of 8 KiB is 8192 bytes
    // for the request line: "GET /", 8200 letters and " HTTP/1.1" make 8214 and are refused, with
    // 8000 letters it is 8014 and the file is merely missing.
    const std::vector<TRow> rows = {
        {"a page", {"@/index.html"}, 200, "Content-Type: text/html", nullptr},
        {"a folder's index.html", {"@/"}, 200, "Content-Type: text/html", nullptr},
        {"a subfolder's index.html", {"@/sub/"}, 200, "Content-Length: ", nullptr},
        {"a folder without its slash", {"@/sub?x=1"}, 301, "Location: /sub/?x=1", nullptr},
        {"a style sheet", {"@/style.css"}, 200, "Content-Type: text/css", "p{}"},
        {"plain text", {"@/sub/notes.txt?v=2"}, 200, "Content-Type: text/plain", "notes"},
        {"HEAD: headers alone", {"-I", "@/style.css"}, 200, "Content-Length: 3", ""},
        {"a missing file", {"@/nothing.html"}, 404, "HTTP/1.1 404", nullptr},
        {"a folder without index.html: no listing", {"@/empty/"}, 404, "HTTP/1.1 404", nullptr},
        {"..", {"@/../secret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {".. below a folder", {"@/sub/../../secret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {".. that stays inside", {"@/sub/../style.css"}, 403, "HTTP/1.1 403", nullptr},
        {"escaped ..", {"@/%2e%2e/secret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"escaped .. in capitals", {"@/sub/%2E%2E/%2E%2E/secret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"escaped slash and ..", {"@/sub%2f..%2f..%2fsecret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"a backslash", {"@/sub\\..\\..\\secret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"an escaped backslash", {"@/sub%5c..%5c..%5csecret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"an absolute path", {"@//etc/passwd"}, 403, "HTTP/1.1 403", nullptr},
        {"an escaped NUL", {"@/style.css%00.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"a broken escape", {"@/style%zz.css"}, 400, "HTTP/1.1 400", nullptr},
        {"a link to a file outside", {"@/out.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"a link to a folder outside", {"@/up/secret.txt"}, 403, "HTTP/1.1 403", nullptr},
        {"a link that stays inside", {"@/in.css"}, 200, "Content-Type: text/css", "p{}"},
        {"POST", {"-X", "POST", "-d", "x", "@/index.html"}, 405, "Allow: GET, HEAD", nullptr},
        {"DELETE", {"-X", "DELETE", "@/index.html"}, 405, "Allow: GET, HEAD", nullptr},
        {"a Host of another site", {"-H", "Host: evil.example:@port", "@/index.html"}, 403, "HTTP/1.1 403", nullptr},
        {"a Host without the port", {"-H", "Host: localhost", "@/index.html"}, 403, "HTTP/1.1 403", nullptr},
        {"a Host with another port", {"-H", "Host: 127.0.0.1:1", "@/index.html"}, 403, "HTTP/1.1 403", nullptr},
        {"Host localhost", {"-H", "Host: LocalHost:@port", "@/style.css"}, 200, "HTTP/1.1 200", "p{}"},
        {"Host [::1]", {"-H", "Host: [::1]:@port", "@/style.css"}, 200, "HTTP/1.1 200", "p{}"},
        {"over ::1", {"-g", "http://[::1]:@port/style.css"}, 200, "HTTP/1.1 200", "p{}"},
        {"a request line over 8 KiB", {"@/" + QString(8200, 'a')}, 414, "HTTP/1.1 414", nullptr},
        {"a long line within 8 KiB", {"@/" + QString(8000, 'a')}, 404, "HTTP/1.1 404", nullptr},
    };
    for (const TRow& row : rows) {
        QStringList args;
        for (QString arg : row.args) {
            arg.replace("@port", port);
            if (arg.startsWith('@'))
                arg = base + arg.mid(1);
            args << arg;
        }
        const TReply reply = Curl(args);
        EXPECT_EQ(reply.status, row.status) << row.what << "\n" << reply.head;
        EXPECT_NE(reply.head.find(row.inHead), std::string::npos) << row.what << "\n" << reply.head;
        // Null skips the check, but an empty text does not: the HEAD row uses it to demand that no
        // body follows the headers.
        if (row.body) {
            EXPECT_EQ(reply.body, row.body) << row.what;
        }
        // Holds for refusals too, so an error page must not repeat the requested path either,
        // since that contains the file's name.
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << row.what;
    }
}

TEST_F(SiteServerTest, RefusesMalformedRequests)
{
    const quint16 p = server->Port();
    // The right Host for this server, so that a row using it is refused for the one thing it gets
    // wrong and not for its host.
    const QByteArray host = "Host: 127.0.0.1:" + port.toLatin1() + "\r\n";
    struct TRow {
        const char* what;
        QByteArray request;
        int status;
    };
    // HTTP/1.0 does not require a Host, so a request without one is well formed but not addressed
    // to this server: 403, not 400. In the row of bare line ends, chopped(2) removes the "\r\n" of
    // the host line and "\n\n" ends the head. The last row never ends its line, so the server has
    // to answer on the 9000 letters alone instead of waiting for more.
    const std::vector<TRow> rows = {
        {"no version", "GET /index.html\r\n\r\n", 400},
        {"an unknown version", "GET /index.html HTTP/2.0\r\n" + host + "\r\n", 400},
        {"HTTP/1.1 without Host", "GET /index.html HTTP/1.1\r\n\r\n", 400},
        {"HTTP/1.0 without Host: not ours", "GET /index.html HTTP/1.0\r\n\r\n", 403},
        {"two Host headers", "GET / HTTP/1.1\r\n" + host + host + "\r\n", 400},
        {"a header without colon", "GET / HTTP/1.1\r\n" + host + "Nonsense\r\n\r\n", 400},
        {"a folded header", "GET / HTTP/1.1\r\n" + host + " folded: x\r\n\r\n", 400},
        {"a body", "GET / HTTP/1.1\r\n" + host + "Content-Length: 4\r\n\r\nabcd", 400},
        {"an absolute address", "GET http://127.0.0.1/ HTTP/1.1\r\n" + host + "\r\n", 403},
        {"bare line ends", "GET /style.css HTTP/1.1\n" + host.chopped(2) + "\n\n", 200},
        {"a head over 64 KiB", "GET / HTTP/1.1\r\n" + host + "X: " + QByteArray(70000, 'x') + "\r\n\r\n", 400},
        {"a long line not ended", "GET /" + QByteArray(9000, 'a'), 414},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(Raw(p, row.request).status, row.status) << row.what;
}

TEST_F(SiteServerTest, LastModifiedAndNotModified)
{
    const TReply first = Curl({base + "/style.css"});
    const auto at = first.head.find("Last-Modified: ");
    ASSERT_NE(at, std::string::npos) << first.head;
    // The name with its colon and space takes 15 characters, and a date in this form, such as
    // "Mon, 01 Jan 1990 00:00:00 GMT", has 29.
    const QString date = QString::fromStdString(first.head.substr(at + 15, 29));
    EXPECT_TRUE(date.endsWith(" GMT")) << date.toStdString();

    // The file's own date means nothing is newer: 304. An older date gets the file, and so does
    // one that cannot be read, which counts as not sent.
    EXPECT_EQ(Curl({"-H", "If-Modified-Since: " + date, base + "/style.css"}).status, 304);
    EXPECT_EQ(Curl({"-H", "If-Modified-Since: Mon, 01 Jan 1990 00:00:00 GMT", base + "/style.css"}).status, 200);
    EXPECT_EQ(Curl({"-H", "If-Modified-Since: nonsense", base + "/style.css"}).status, 200);

    // Rewritten within the same second: the date cannot tell, the entity tag does.
    const auto tagAt = first.head.find("ETag: ");
    ASSERT_NE(tagAt, std::string::npos) << first.head;
    // The tag runs from behind "ETag: ", 6 characters, to the end of its line, quotes included,
    // because it has to be sent back exactly as it came.
    const QString tag = QString::fromStdString(first.head.substr(tagAt + 6, first.head.find('\r', tagAt) - tagAt - 6));
    EXPECT_EQ(Curl({"-H", "If-None-Match: " + tag, base + "/style.css"}).status, 304);
    // The header may list several tags; one match anywhere in the list is enough.
    EXPECT_EQ(Curl({"-H", "If-None-Match: \"x\", " + tag, base + "/style.css"}).status, 304);
    // The new text is as long as the old one, so the size gives the change away no more than the
    // date does.
    WriteText(root + "/style.css", "q{}");
    // Both conditions are sent, and the tag has to win: going by the date alone could answer 304
    // and leave the client with the old text.
    const TReply changed = Curl({"-H", "If-None-Match: " + tag, "-H", "If-Modified-Since: " + date,
                                 base + "/style.css"});
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "q{}");
}

TEST_F(SiteServerTest, PagesCarryTheScriptButFilesStayAsTheyWere)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(base + "/index.html")));
    SpinUntil([&] { return reply->isFinished(); });
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QByteArray body = reply->readAll();
    const qsizetype script = body.indexOf("<script data-mivotextgen=\"live-reload\">");
    // The script must come after the page's own content and before the closing tag, so the page is
    // still well formed.
    EXPECT_GT(script, body.indexOf("<p>home</p>"));
    EXPECT_LT(script, body.indexOf("</body>"));
    // The length has to count the inserted script as well; with the size of the file on disk, the
    // client would cut the page short.
    EXPECT_EQ(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), body.size());
    // The script is added to the reply only, never to the file.
    EXPECT_EQ(test::ReadText(root + "/index.html"), "<html><body><p>home</p></body></html>");
    delete reply;

    // Not a page: sent as it is.
    EXPECT_EQ(Curl({base + "/sub/notes.txt"}).body, "notes");
}

TEST_F(SiteServerTest, TheEventStreamTellsOfRunsAndProblems)
{
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", server->Port());
    QByteArray got;
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        socket.write("GET " + QByteArray(kLiveReloadPath.data()) + " HTTP/1.1\r\nHost: localhost:" +
                     port.toLatin1() + "\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { got += socket.readAll(); });
    // A new listener is told the present state at once: a greeting, then the problems, none so
    // far. Waiting for the second event ensures that both have arrived.
    SpinUntil([&] { return got.contains("event: problems\ndata: []\n\n"); });
    EXPECT_TRUE(got.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream")) << got.toStdString();
    EXPECT_TRUE(got.contains("event: hello\n")) << got.toStdString();

    // Emptied before each run's end, so that the comparison sees the new event alone.
    got.clear();
    server->RunEnded(false, {{"a.html", "Missing Include File [x]!"}, {"", "<b>&"}});
    SpinUntil([&] { return got.endsWith("\n\n"); });
    EXPECT_EQ(got.toStdString(),
              "event: problems\ndata: [{\"file\":\"a.html\",\"message\":\"Missing Include File [x]!\"},"
              "{\"file\":\"\",\"message\":\"\\u003cb\\u003e\\u0026\"}]\n\n");

    // A run that changed the site: the pages sent before it are stale (their version and
    // entity tag change), other files are not.
    const auto tagOf = [&](const QString& file) {
        const std::string head = Curl({"-I", base + file}).head;
        const auto at = head.find("ETag: ");
        return head.substr(at, head.find('\r', at) - at);
    };
    const std::string pageTag = tagOf("/index.html"), cssTag = tagOf("/style.css");
    const std::string before = Curl({base + "/index.html"}).body;
    got.clear();
    // With changed outputs and no problems the stream carries a reload and nothing else, and the
    // connection stays open for the next run.
    server->RunEnded(true, {});
    SpinUntil([&] { return got.endsWith("\n\n"); });
    EXPECT_EQ(got.toStdString(), "event: reload\ndata: \n\n");
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
    // index.html was not rewritten, yet its tag must change: the page carries a version that moves
    // with the run, and a 304 would leave the browser with the old one. The style sheet carries
    // none and keeps its tag.
    EXPECT_NE(tagOf("/index.html"), pageTag);
    EXPECT_EQ(tagOf("/style.css"), cssTag);
    EXPECT_NE(Curl({base + "/index.html"}).body, before);
}

TEST(SiteServerPorts, TakesTheNextFreePortAndRefusesATakenOneNamed)
{
    QTemporaryDir dir;
    TSiteServer first(dir.path().toStdString());
    std::string error;
    ASSERT_TRUE(first.Listen(0, &error)) << error;
    // The search for a free port goes upwards from the default, so a machine where the default is
    // taken gets a higher number.
    EXPECT_GE(first.Port(), kDefaultSitePort);
    TSiteServer second(dir.path().toStdString());
    // The first server still holds its port, so the second has to move on to another.
    ASSERT_TRUE(second.Listen(0, &error)) << error;
    EXPECT_NE(second.Port(), first.Port());
    EXPECT_EQ(second.Address(), "http://127.0.0.1:" + std::to_string(second.Port()) + "/");

    TSiteServer third(dir.path().toStdString());
    // A port asked for by number is not replaced by a free neighbour: listening fails and the
    // error names the port.
    EXPECT_FALSE(third.Listen(first.Port(), &error));
    EXPECT_EQ(error, "cannot serve on port " + std::to_string(first.Port()) +
                         ": The bound address is already in use");
}

TEST(SiteServerPorts, ListensOnLoopbackOnly)
{
    QTemporaryDir dir;
    TSiteServer server(dir.path().toStdString());
    std::string error;
    ASSERT_TRUE(server.Listen(0, &error)) << error;
    // The machine's other addresses do not answer on that port.
    int tried = 0;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.isLinkLocal())
            continue;
        QTcpSocket socket;
        socket.connectToHost(address, server.Port());
        bool failed = false;
        QObject::connect(&socket, &QTcpSocket::errorOccurred, [&] { failed = true; });
        // Ends on a refusal or on a connection. If neither comes in time, failed stays false and
        // the check below does not pass.
        SpinUntil([&] { return failed || socket.state() == QAbstractSocket::ConnectedState; });
        EXPECT_TRUE(failed) << address.toString().toStdString();
        ++tried;
    }
    // Without another address the loop has tested nothing, so the test is marked as skipped
    // instead of passed.
    if (tried == 0)
        GTEST_SKIP() << "no address besides the loopback";
}

} // namespace
} // namespace mivo
