// Reading files as the program does everywhere: a file is read whole and split into lines at
// CR, LF and CR LF; a file's stamp tells one state of it from another without reading it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace mivo {

// Reads all of `path` into `bytes`, whose storage is reused. Reads to the end rather than
// trusting the size, which may change or be unknown (a pipe, a file being written). Returns 0,
// or the system's error number when the file cannot be opened or read (ENOENT: nothing there;
// EISDIR: a folder); std::strerror gives its text.
int ReadWholeFile(const std::string& path, std::string& bytes);

// Storage that file after file is read into, for code that reads many files in a row (the run's
// sources). Unlike ReadWholeFile into a std::string, its room is never zero-filled first and the
// file's size is not asked for: a file is read into the room there is, which grows only when a
// file fills it, and stays for the next file.
class TReadBuffer {
public:
    // Reads all of `path`, to its end as ReadWholeFile does, in place of what was held. Returns
    // 0 or the system's error number, as ReadWholeFile does; after an error nothing is held.
    // Without `followLink`, a symbolic link at `path` is not read: ELOOP.
    int Read(const std::string& path, bool followLink = true);
    // Holds `bytes` in place of what was held.
    void Assign(std::string_view bytes);
    void Clear() { size_ = 0; }

    std::string_view View() const { return {data_.get(), size_}; }

private:
    void Reserve(std::size_t capacity);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Calls `line(std::string_view)` for every line of `text`, first to last. A line ends at CR, LF
// or CR LF; a last line without a line end is kept; an empty text has no lines. Every view
// points into `text`.
template <typename TLineFunction>
void ForEachLine(std::string_view text, TLineFunction&& line)
{
    if (text.empty())  // also spares memchr the null data of an empty view
        return;
    const char* const end = text.data() + text.size();
    const char* p = text.data();
    // The next LF and the next CR are each searched for once and remembered, so the scan stays
    // linear whichever line ends the text uses.
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', text.size()));
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', text.size()));
    while (p < end) {
        if (lf && lf < p)
            lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (cr && cr < p)
            cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        const char* q = end;
        if (lf && lf < q)
            q = lf;
        if (cr && cr < q)
            q = cr;
        line(std::string_view(p, static_cast<std::size_t>(q - p)));
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            q += 2;
        else if (q < end)
            ++q;
        p = q;
    }
}

// What tells one state of a file from another without reading it, as stat gives it: its size,
// its modification time to the nanosecond and its identity, device and inode (a file renamed
// over it is another file).
struct TFileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of `path` now; `exists` is false when there is nothing to stat.
TFileStamp FileStampOf(const std::string& path);
// The stamp a stat (or fstat of an open file) gave.
TFileStamp FileStampOf(const struct stat& info);

} // namespace mivo
