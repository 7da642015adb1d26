// A project file read once, line by line, for its logs: the first section of each log name
// whose lines have the form a save writes ("Count=n", then "1=" to "n=", every line ending in
// CR LF, blank lines only after the items) is left in the file and only located; the lines of
// everything else become the text the store reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// Where a log of the written form lies in the file.
struct TWrittenLog {
    std::string name;
    std::uint64_t bodyOffset = 0;  // the "Count=" line and the items
    std::uint64_t bodySize = 0;
    std::uint64_t itemsOffset = 0;  // the items alone
    std::uint64_t itemsSize = 0;
    std::size_t count = 0;
};

class TWrittenLogReader {
public:
    // A log section of another form goes to the store as it is in the file: `readBack` appends
    // the `size` bytes at `offset` to `text`.
    using TReadBack = std::function<void(std::uint64_t offset, std::uint64_t size, std::string& text)>;
    explicit TWrittenLogReader(TReadBack readBack) : readBack_(std::move(readBack)) {}

    // Each line of the file in order: without and with its line end, and where it starts.
    void Line(std::string_view line, std::string_view withEnd, std::uint64_t offset);
    // After the last line.
    void End() { EndSection(fileEnd_); }

    const std::vector<TWrittenLog>& Logs() const { return logs_; }
    // The text for the store: the file without the logs of the written form.
    std::string& Rest() { return rest_; }

private:
    enum class TState {
        Outside,      // not in a log section, or in one of a name seen before
        BeforeCount,  // the section's first line is to be its "Count="
        Items,        // the items so far are "1=" to "n=" in order
        AfterItems,   // blank lines after the items
        OtherForm,    // not as a save writes it: the store reads the whole section
    };

    void StartSection(std::string_view name, std::uint64_t bodyOffset);
    void EndSection(std::uint64_t sectionEnd);
    void BodyLine(std::string_view line, std::string_view withEnd, std::uint64_t offset);

    TReadBack readBack_;
    TState state_ = TState::Outside;
    TWrittenLog log_;
    std::size_t items_ = 0;
    std::uint64_t bodyEnd_ = 0;
    std::uint64_t fileEnd_ = 0;
    std::array<bool, 2> seen_{};  // the log, the last run's log
    std::vector<TWrittenLog> logs_;
    std::string rest_;
};

} // namespace mivo
