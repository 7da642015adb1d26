/*
 * Splits a parameter string into arguments and runs a program through QProcess, waiting in short
 * slices so the caller's callback keeps being served. Output is gathered after each slice, and the
 * result's flags tell a normal end from a stop, a timeout or a failed start.
 */
#include "engine/command_runner.h"

#include <QProcess>
#include <QStringList>

#include "base/clock.h"

namespace mivo {

TStringList SplitShellWords(std::string_view text)
{
    TStringList words;
    std::string word;
    bool inWord = false;
    // Holds the quote character that is open, or 0. The other kind is plain text inside it, and a
    // quote need not start a word: a"b c"d 'x"y' gives [ab cd] and [x"y].
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;  // "" is an empty argument, as in a shell
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

TCommandResult RunCommand(const std::string& program, const TStringList& arguments,
                          const std::string& workingDirectory, int timeoutMs,
                          const std::function<bool()>& whileWaiting)
{
    TCommandResult result;
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);

    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!workingDirectory.empty())
        process.setWorkingDirectory(QString::fromStdString(workingDirectory));
    process.start(QString::fromStdString(program), args);
    // A program that does not start returns with all flags false and no output.
    if (!process.waitForStarted(10000))
        return result;
    // A program that reads standard input sees its end at once instead of waiting for the time
    // limit.
    process.closeWriteChannel();

    const std::int64_t started = MonotonicNanoseconds();
    QByteArray output;
    for (;;) {
        const bool finished = process.waitForFinished(20);
        output += process.readAllStandardOutput();
        if (finished || process.state() == QProcess::NotRunning)
            break;
        // Asked only after the end was checked, so a program that finished in this slice is not
        // reported as stopped.
        if (whileWaiting && !whileWaiting()) {
            result.stopped = true;
            break;
        }
        // Widened before multiplying: 600000 ms is 600,000,000,000 ns, too big for 32 bits.
        if (MonotonicNanoseconds() - started >= std::int64_t{timeoutMs} * 1'000'000) {
            result.timedOut = true;
            break;
        }
    }
    if (result.stopped || result.timedOut) {
        process.kill();
        process.waitForFinished(5000);
        output += process.readAllStandardOutput();
        result.output = output.toStdString();
        return result;
    }
    output += process.readAllStandardOutput();
    result.output = output.toStdString();
    result.ok = process.exitStatus() == QProcess::NormalExit &&
                process.error() != QProcess::FailedToStart;
    return result;
}

} // namespace mivo
