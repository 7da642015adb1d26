/*
 * Downloads an INI-style description and turns it into a TUpdateDescription. Start sends the
 * request and returns; readyRead gathers the body, and the reply's finished signal leads to
 * ReplyFinished, which judges the outcome and emits one signal. The timer and the size limit do
 * not report by themselves: they note a reason in abortReason_ and abort the reply, so they end in
 * ReplyFinished too. A non-null reply_ marks a running check and is cleared before a signal goes
 * out, so a receiver may call Start again at once.
 */
#include "ui/about/update_check.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

#include "project/ini_store.h"
#include "ui/about/version_info.h"

namespace mivo {

namespace {

constexpr char kSection[] = "Update";
constexpr int kDefaultTimeoutSeconds = 30;
constexpr char kDescriptionName[] = "mivoTextGen.korvelUDF";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Seconds(int milliseconds)
{
    // Rounds up, so a positive limit is never shown as 0: 1 ms gives 1000 / 1000 = 1, and 1500 ms
    // gives 2499 / 1000 = 2.
    const int seconds = (milliseconds + 999) / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

} // namespace

TUpdateSettings ReadUpdateSettings(const std::string& settingsFile)
{
    TUpdateSettings settings;
    const TBigIniFile ini(settingsFile);
    settings.BaseAddress =
        Q(ini.ReadString(kSection, "BaseAddress", DefaultUpdateBaseAddress())).trimmed();
    // A key that is present but blank does not trigger the default of ReadString, and an empty
    // base would leave an address without a host.
    if (settings.BaseAddress.isEmpty())
        settings.BaseAddress = Q(DefaultUpdateBaseAddress());
    int seconds = ini.ReadInteger(kSection, "TimeoutSeconds", kDefaultTimeoutSeconds);
    // A day is more than anybody waits; the bound also keeps the milliseconds in range.
    if (seconds < 1 || seconds > 24 * 60 * 60)
        seconds = kDefaultTimeoutSeconds;
    settings.TimeoutMs = seconds * 1000;
    return settings;
}

QUrl UpdateAddress(const QString& baseAddress)
{
    QString base = baseAddress.trimmed();
    // Takes off all trailing slashes, not just one, so a base ending in "//" still gives a single
    // "/" before "files".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/files/") + QLatin1String(kDescriptionName));
}

bool IsWebAddress(const QString& address)
{
    const QUrl url(address.trimmed());
    // A URL can be valid without a host, as a relative path or a mailto address is, so validity
    // alone is not enough.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool ReadUpdateDescription(const std::string& path, const QString& makerSite,
                           TUpdateDescription& description, QString& error)
{
    const TBigIniFile ini(path);
    // Tested before anything is stored, so `description` stays as it was when the result is false.
    if (!ini.SectionExists("Header")) {
        error = QStringLiteral("it has no section \"Header\"");
        return false;
    }
    description.Version = Q(ini.ReadString("Header", "Version", "1.0.0.0"));
    description.URL = Q(ini.ReadString("Header", "URL", ""));
    description.AppURL = Q(ini.ReadString("Header", "AppURL", makerSite.toStdString()));
    TStringList notes;
    ini.ReadNumberedList("ReleaseNotes", notes, "");
    // The caller's object may have been used before; without this the new notes would be added
    // after the old ones.
    description.ReleaseNotes.clear();
    for (const std::string& line : notes)
        description.ReleaseNotes << Q(line);
    return true;
}

TUpdateCheck::TUpdateCheck(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), deadline_(new QTimer(this))
{
    // Redirects are followed, but never from https down to plain http.
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, &TUpdateCheck::TimedOut);
}

TUpdateCheck::~TUpdateCheck()
{
    DropReply();
}

void TUpdateCheck::Start(const QUrl& address, int timeoutMs, const QString& makerSite)
{
    // Must come first: it detaches the old reply, so no late signal of it can add to the body_
    // that is emptied below.
    Cancel();
    address_ = address;
    makerSite_ = makerSite;
    timeoutMs_ = timeoutMs;
    body_.clear();
    abortReason_.clear();
    // Failed goes out from inside this call, so a receiver has to be connected before Start.
    if (!IsWebAddress(address.toString())) {
        Fail(QStringLiteral("Cannot fetch %1: only http and https addresses are used for the "
                            "update check")
                 .arg(address.toDisplayString()));
        return;
    }
    QNetworkRequest request(address);
    // Goes past any cache, which could otherwise answer with an outdated description.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &TUpdateCheck::ReplyReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &TUpdateCheck::ReplyFinished);
    // The limit covers the whole transfer, since arriving data does not restart the timer.
    deadline_->start(timeoutMs);
}

void TUpdateCheck::Cancel()
{
    DropReply();
}

void TUpdateCheck::DropReply()
{
    deadline_->stop();
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    // The order matters: abort() emits finished before it returns. With reply_ cleared and the
    // connections cut beforehand, ReplyFinished does not run and a cancelled check reports
    // nothing.
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void TUpdateCheck::ReplyReadyRead()
{
    body_ += reply_->readAll();
    // Tested after each chunk, so a long transfer stops soon after passing 1,048,576 bytes. The
    // abort runs ReplyFinished before it returns, which leaves reply_ null, so nothing may use it
    // after that call.
    if (body_.size() > MaxDescriptionBytes) {
        abortReason_ = QStringLiteral("the answer is longer than %1 bytes").arg(MaxDescriptionBytes);
        reply_->abort();
    }
}

void TUpdateCheck::TimedOut()
{
    if (!reply_)
        return;
    // Has to be set before abort(), because ReplyFinished reads it during that call.
    abortReason_ = QStringLiteral("no answer within ") + Seconds(timeoutMs_);
    reply_->abort();
}

void TUpdateCheck::ReplyFinished()
{
    deadline_->stop();
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    const QString where = QStringLiteral("Cannot fetch ") + address_.toDisplayString() +
                          QStringLiteral(": ");

    // The order of these tests decides the message. An aborted reply also carries Qt's own
    // "cancelled" error, which would hide the real reason. Qt likewise reports a status such as
    // 404 as an error, so the status is looked at before error().
    if (!abortReason_.isEmpty()) {
        Fail(where + abortReason_);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        const QString phrase =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // HTTP/2 sends no reason phrase; trimming removes the space left over then, giving "the
        // server answered 404".
        Fail(where + QStringLiteral("the server answered %1 %2").arg(status.toInt()).arg(phrase)
                         .trimmed());
        return;
    }
    if (reply->error() != QNetworkReply::NoError || !status.isValid()) {
        Fail(where + reply->errorString());
        return;
    }
    body_ += reply->readAll();

    // The description is read through the INI store, which reads files: it goes into a
    // temporary file of an unpredictable name, removed when this block ends.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/mivoTextGen-XXXXXX.korvelUDF"));
    // Catches a short write, as on a full disk. The flush moves Qt's buffered bytes into the file,
    // which is about to be read by name.
    if (!file.open() || file.write(body_) != body_.size() || !file.flush()) {
        Fail(QStringLiteral("Cannot write the temporary file %1: %2")
                 .arg(file.fileName(), file.errorString()));
        return;
    }
    // Closing does not delete the file; QTemporaryFile does that when it is destroyed, so the name
    // stays good for the read below.
    file.close();
    TUpdateDescription description;
    QString error;
    bool read = false;
    // The exception must not leave this slot, since Qt does not support exceptions passing through
    // its signal delivery. It ends in the same message as a missing header.
    try {
        read = ReadUpdateDescription(file.fileName().toStdString(), makerSite_, description, error);
    } catch (const TIniIoError& failure) {
        error = QString::fromStdString(failure.what());
    }
    if (!read) {
        Fail(QStringLiteral("The answer from %1 is no update description: %2")
                 .arg(address_.toDisplayString(), error));
        return;
    }
    Q_EMIT Finished(description);
}

void TUpdateCheck::Fail(const QString& error)
{
    Q_EMIT Failed(error);
}

} // namespace mivo
