// The update check: fetching the update description (".korvelUDF") from the update server and
// reading what it says. The download runs in the background of the window's event loop, so
// the About dialog never freezes; it gives up after a timeout and can be cancelled at any time.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <string>

class QElapsedTimer;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace mivo {

// Where the update server is and how long a check may take. Read from the settings file
// (section "Update", keys "BaseAddress" and "TimeoutSeconds"), so another server can be named.
struct TUpdateSettings {
    QString BaseAddress;
    int TimeoutMs = 30000;
};

// The settings of the update check; defaults for a missing file, section or key, and for a
// timeout that is not a whole number of at least one second. Throws TIniIoError when the
// settings file exists but cannot be read.
TUpdateSettings ReadUpdateSettings(const std::string& settingsFile);

// BaseAddress + "/files/mivoTextGen.korvelUDF" (a trailing "/" of the base is not doubled).
QUrl UpdateAddress(const QString& baseAddress);

// True for an http or https address with a host: the only kind the program opens from text it
// did not write itself (an update description).
bool IsWebAddress(const QString& address);

// What an update description says.
struct TUpdateDescription {
    QString Version;  // "Header"/"Version", default "1.0.0.0"
    QString URL;      // "Header"/"URL", default empty
    QString AppURL;   // "Header"/"AppURL", default the maker's site
    QStringList ReleaseNotes;
};

// Reads the description file at `path` through the INI store. A file without a "Header"
// section is no update description (an HTML page, an error text): false and `error` says so.
bool ReadUpdateDescription(const std::string& path, const QString& makerSite,
                           TUpdateDescription& description, QString& error);

// One check at a time: Start fetches the address, follows redirects (never from https down to
// http), verifies TLS, counts only status 200, and ends in exactly one of Finished or Failed
// unless it is cancelled first.
class TUpdateCheck : public QObject {
    Q_OBJECT
public:
    // Largest description accepted; anything longer is not an update description.
    static constexpr qint64 MaxDescriptionBytes = 1 << 20;

    explicit TUpdateCheck(QObject* parent = nullptr);
    ~TUpdateCheck() override;

    // Starts fetching; a check already running is cancelled first. An address that is not
    // http or https fails at once, before Start returns.
    void Start(const QUrl& address, int timeoutMs, const QString& makerSite);
    // Ends a running check without a word: neither Finished nor Failed follows.
    void Cancel();
    bool Running() const { return reply_ != nullptr; }

Q_SIGNALS:
    void Finished(const mivo::TUpdateDescription& description);
    // The error text names the address.
    void Failed(const QString& error);

private Q_SLOTS:
    void ReplyReadyRead();
    void ReplyFinished();
    void TimedOut();

private:
    void Fail(const QString& error);
    // Drops the reply without letting it report.
    void DropReply();

    QNetworkAccessManager* manager_;
    QTimer* deadline_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    QUrl address_;
    QString makerSite_;
    int timeoutMs_ = 0;
    QString abortReason_;  // set when the check itself aborted the transfer
};

} // namespace mivo
