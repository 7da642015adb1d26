#include "engine/stale_outputs.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

#include "base/date_format.h"
#include "engine/run_files.h"

namespace mivo {

namespace {

// A log line names its output before or just after the write, to the second: a file whose
// modification time is later than this after its line was changed by someone else.
constexpr qint64 kWriteSlackSeconds = 2;

// The messages that end with the output's path in brackets.
constexpr std::string_view kNamingStarts[] = {
    "Sucessfully processed [",   // a new output
    "Sucessfully processed - [", // a replaced or unchanged one
    "Skipped due to options - [",
    "Processed Boiler Plate...[",  // "... [PLATE] - [OUTFILE]"
    "Copied File [",               // "... [SOURCE] to [TARGET]"
    "Failed to Copy File [",
};

QDateTime StampTime(const std::string& stamp)
{
    return QLocale().toDateTime(QString::fromStdString(stamp),
                                ShortDateFormat() + QLatin1Char(' ') + LongTimeFormat());
}

bool Below(const std::string& path, const std::string& root)
{
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path.find("/../") == std::string::npos && path.find("/./") == std::string::npos;
}

} // namespace

TNamedOutput OutputNamedBy(std::string_view line)
{
    const std::size_t at = line.find(" : ");
    if (at == std::string_view::npos)
        return {};
    const std::string_view message = line.substr(at + 3);
    for (std::string_view start : kNamingStarts) {
        if (message.substr(0, start.size()) != start || message.empty() || message.back() != ']')
            continue;
        const std::size_t open = message.rfind('[');
        if (open == std::string_view::npos || open + 1 >= message.size() - 1)
            return {};
        return {std::string(message.substr(open + 1, message.size() - open - 2)),
                std::string(line.substr(0, at))};
    }
    return {};
}

std::vector<std::string> StaleOutputs(const std::vector<const TLogLines*>& earlier,
                                      const TLogLines& now, const std::string& destRoot)
{
    std::unordered_set<std::string> made;
    for (std::string_view line : now)
        if (TNamedOutput named = OutputNamedBy(line); !named.path.empty())
            made.insert(std::move(named.path));

    // The last line naming a file tells when a run last wrote it.
    std::vector<std::string> order;
    std::unordered_map<std::string, std::string> lastStamp;
    for (const TLogLines* log : earlier) {
        for (std::string_view line : *log) {
            TNamedOutput named = OutputNamedBy(line);
            if (named.path.empty() || made.count(named.path) || !Below(named.path, destRoot))
                continue;
            auto [it, added] = lastStamp.try_emplace(named.path, named.stamp);
            if (added)
                order.push_back(named.path);
            else
                it->second = named.stamp;
        }
    }

    std::vector<std::string> stale;
    for (const std::string& path : order) {
        struct stat info {};
        // Only a plain file of the run's own making: a link or a folder at the place came from
        // elsewhere, and a folder on the way that leads out of the destination is not followed.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ConfinedOutputPath(path, destRoot) != path)
            continue;
        const QDateTime written = StampTime(lastStamp[path]);
        if (!written.isValid() ||
            static_cast<qint64>(info.st_mtim.tv_sec) > written.toSecsSinceEpoch() + kWriteSlackSeconds)
            continue;
        stale.push_back(path);
    }
    return stale;
}

} // namespace mivo
