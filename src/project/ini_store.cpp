// The INI store. The file is read whole and split in one pass, written through the atomic writer
// so a failed flush leaves the old file in place, and every written name, key and value has its line
// breaks turned into blanks so that no value can add keys or sections.

#include "project/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/file_release.h"
#include "base/utf8_case.h"

namespace mivo {

namespace {

// Items a numbered list yields at most: a damaged "Count" must not exhaust the memory.
constexpr int MaxListItems = 1'000'000;

std::string SingleLine(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c == '\r' || c == '\n')
            c = ' ';
    return result;
}

// The key of a line is the text before its first "="; a line without "=" has none.
bool LineHasKey(std::string_view line, std::string_view key)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    return SameTextNoCase(line.substr(0, eq), key);
}

int FindKey(const TStringList& lines, std::string_view key)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (LineHasKey(lines[i], key))
            return static_cast<int>(i);
    return -1;
}

// The number a numbered-list key stands for ("1", "2", ... written without sign or leading
// zero); 0 for any other key or a line without "=".
long ListKeyNumber(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq > 10 || line[0] == '0')
        return 0;
    long number = 0;
    for (std::size_t i = 0; i < eq; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Whether lines, given one by one, are exactly what WriteNumberedList writes: "Count=n", then
// the keys "1" to "n" in order.
class TPlainListCheck {
public:
    void Add(std::string_view part)
    {
        if (!plain_)
            return;
        if (lines_ == 0) {
            plain_ = part.substr(0, 6) == "Count=" && part.size() > 6 && part.size() <= 16
                     && (part[6] != '0' || part.size() == 7);
            count_ = 0;
            for (std::size_t i = 6; plain_ && i < part.size(); ++i) {
                plain_ = part[i] >= '0' && part[i] <= '9';
                count_ = count_ * 10 + static_cast<std::size_t>(part[i] - '0');
            }
        } else {
            plain_ = ListKeyNumber(part) == static_cast<long>(lines_);
        }
        ++lines_;
    }
    bool Plain() const { return plain_ && lines_ == count_ + 1; }
    std::size_t Count() const { return count_; }

private:
    bool plain_ = true;
    std::size_t count_ = 0;
    std::size_t lines_ = 0;
};

bool ParseInteger(std::string_view text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::string_view digits = text.substr(i);
    if (digits.empty() || digits[0] == '+' || digits[0] == '-')
        return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    if (base == 16) {
        // Hexadecimal covers the full 32 bits: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        value = negative ? static_cast<int>(-static_cast<std::int64_t>(bits)) : bits;
        return true;
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    if (magnitude > static_cast<std::uint64_t>(limit))
        return false;
    value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                      : static_cast<std::int64_t>(magnitude));
    return true;
}

} // namespace

namespace {
void AppendNumberedItem(std::string& text, std::size_t index, std::string_view item);
void AppendNumberedList(std::string& text, const TLogLines& source);
} // namespace

// ---- TSectionList ----------------------------------------------------------------------------

int TSectionList::IndexOf(std::string_view name)
{
    const int i = Find(name);
    if (i >= 0 && entries_[static_cast<std::size_t>(i)].isText) {
        TEntry& entry = entries_[static_cast<std::size_t>(i)];
        if (entry.items) {
            std::string text;
            AppendNumberedList(text, *entry.items);
            entry.text = std::move(text);
            entry.read = {};
        }
        ForEachLine(entry.Text(), [&](std::string_view line) { entry.lines.emplace_back(line); });
        entry.text = std::string();
        entry.read = {};
        entry.items = nullptr;
        entry.isText = false;
    }
    return i;
}

int TSectionList::Find(std::string_view name)
{
    const int count = Count();
    if (count == 0)
        return -1;
    if (position_ < 0 || position_ >= count)
        position_ = 0;
    for (int step = 0; step < count; ++step) {
        int i = position_ + step;
        if (i >= count)
            i -= count;
        if (SameTextNoCase(entries_[static_cast<std::size_t>(i)].name, name)) {
            position_ = i;
            return i;
        }
    }
    return -1;
}

TSectionList::TEntry& TSectionList::Add(std::string name)
{
    entries_.push_back(TEntry{std::move(name), {}, {}, {}, nullptr, false});
    return entries_.back();
}

void TSectionList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    entries_.erase(entries_.begin() + index);
    if (position_ >= Count())
        position_ = 0;
}

bool TSectionList::RemoveDuplicates()
{
    if (entries_.size() < 2)
        return false;
    // The first section of each name (without regard to case) stays; later ones go with their
    // lines. Same outcome as sorting the names and keeping the earliest of each run.
    std::unordered_set<std::u32string> seen;
    seen.reserve(entries_.size());
    std::vector<TEntry> kept;
    kept.reserve(entries_.size());
    for (auto& entry : entries_)
        if (seen.insert(utf8::FoldKey(entry.name)).second)
            kept.push_back(std::move(entry));
    const bool removed = kept.size() != entries_.size();
    entries_ = std::move(kept);
    if (position_ >= Count())
        position_ = 0;
    return removed;
}

void TSectionList::Clear()
{
    entries_.clear();
    position_ = 0;
}

// ---- TBigIniFile: reading and writing the file ------------------------------------------------

namespace {

// The sections read as one text (see TSectionList::TEntry): the logs of a project file.
bool IsLogSection(std::string_view name)
{
    return SameTextNoCase(name, "Log") || SameTextNoCase(name, "Last");
}

// Reads `size` bytes at `offset` of `fd`: 0, the system's error number, or EndOfFile when the
// file ends before them.
constexpr int EndOfFile = -1;

int ReadFully(int fd, std::uint64_t offset, char* to, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::pread(fd, to + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return EndOfFile;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

bool IsSectionHeader(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The lines of a section: where they are in the file and what they hold (of a section left
// out, what a store needs to use its lines later without reading them now).
struct TLeftOut {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    TPlainListCheck check;
    // Whether its lines are byte for byte what a save writes: the check's form, each line ended
    // by CR LF, no empty line before the last item. Then the items ("1=" to the last) are the
    // bytes from itemsOffset to itemsEnd.
    bool exact = true;
    bool gap = false;
    std::uint64_t itemsOffset = 0;
    std::uint64_t itemsEnd = 0;
};

// Where the sections of a file are: each section's lines, as TLeftOut describes them, after
// its header line.
struct TSectionSpan {
    std::string name;
    TLeftOut lines;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The sections of the last large file read without some of them. A run reads its project file
// three times (the load, the custom tags, the save), each time leaving the logs out; a long log
// is then scanned once. The memo holds the file open, so its inode cannot be reused by another
// file while the memo stands, and is used only while the file's size and times are those seen.
class TLayoutMemo {
public:
    static constexpr std::int64_t LargeFile = 256 * 1024;

    ~TLayoutMemo() { CloseFile(fd_); }
    bool Find(const struct stat& file, std::vector<TSectionSpan>& sections)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (fd_ < 0 || !SameFile(file, seen_))
            return false;
        sections = sections_;
        return true;
    }
    void Keep(int fd, const struct stat& file, std::vector<TSectionSpan> sections)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        CloseFile(fd_);
        fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        seen_ = file;
        sections_ = std::move(sections);
    }

private:
    std::mutex lock_;
    int fd_ = -1;
    struct stat seen_ {};
    std::vector<TSectionSpan> sections_;
};

TLayoutMemo& LayoutMemo()
{
    static TLayoutMemo memo;
    return memo;
}

// Reads the whole file a piece at a time, keeping the bytes of the sections `skip` does not
// name (and every header) in `kept`, and notes where every section's lines are.
int ScanFile(int fd, std::size_t piece, TBigIniFile::TSkipSection skip, std::string& kept,
             std::vector<TSectionSpan>& sections)
{
    // An unfinished line from the piece before, then the new piece. Never zero-filled: the
    // pieces of a long log would be written twice.
    std::size_t capacity = piece;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t used = 0;
    bool skipping = false;
    bool first = true;
    int error = 0;
    std::uint64_t bufferOffset = 0;  // where the buffer's first byte is in the file
    for (bool atEnd = false; !atEnd;) {
        const std::size_t carried = used;
        if (capacity - carried < piece / 2 + 1) {  // a long line: room for it and a piece
            const std::size_t grown = std::max(capacity * 2, carried + piece);
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), buffer.get(), carried);
            buffer = std::move(larger);
            capacity = grown;
        }
        const ssize_t got = ::read(fd, buffer.get() + carried, capacity - carried);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        used = carried + static_cast<std::size_t>(got);
        atEnd = got == 0;
        const char* p = buffer.get();
        const char* const end = p + used;
        // The next LF and CR, each searched for once, as ForEachLine does.
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', used));
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', used));
        while (p < end) {
            const auto left = static_cast<std::size_t>(end - p);
            if (lf && lf < p)
                lf = static_cast<const char*>(std::memchr(p, '\n', left));
            if (cr && cr < p)
                cr = static_cast<const char*>(std::memchr(p, '\r', left));
            const char* lineEnd = lf && (!cr || lf < cr) ? lf : cr;
            // An unfinished line, or a CR last in the piece that its LF may yet follow, waits
            // for the next piece.
            if (!atEnd && (!lineEnd || (*lineEnd == '\r' && lineEnd + 1 == end)))
                break;
            const char* next = end;
            if (lineEnd) {
                next = lineEnd + 1;
                if (*lineEnd == '\r' && next < end && *next == '\n')
                    ++next;
            } else {
                lineEnd = end;
            }
            std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
            if (first && line.substr(0, 3) == "\xEF\xBB\xBF")
                line.remove_prefix(3);
            first = false;
            const std::uint64_t nextOffset =
                bufferOffset + static_cast<std::uint64_t>(next - buffer.get());
            if (IsSectionHeader(line)) {
                const std::string_view name = line.substr(1, line.size() - 2);
                skipping = skip && skip(name);
                kept.append(p, static_cast<std::size_t>(next - p));
                sections.push_back(TSectionSpan{std::string(name), TLeftOut{nextOffset, 0, {}}});
                p = next;
                continue;
            }
            if (!skipping)
                kept.append(p, static_cast<std::size_t>(next - p));
            if (!sections.empty()) {
                TLeftOut& out = sections.back().lines;
                // The lines a full read keeps of a section: none empty, none an end-of-file mark.
                if (!line.empty() && line != "\x1A") {
                    const bool crLf = next - lineEnd == 2 && *lineEnd == '\r';
                    if (out.gap || !crLf)
                        out.exact = false;
                    if (out.itemsOffset == 0)
                        out.itemsOffset = nextOffset;  // after "Count="
                    out.itemsEnd = nextOffset;
                    out.check.Add(line);
                } else {
                    out.gap = true;
                }
                out.size = nextOffset - out.offset;
            }
            p = next;
        }
        const auto rest = static_cast<std::size_t>(end - p);
        bufferOffset += static_cast<std::uint64_t>(used - rest);
        std::memmove(buffer.get(), p, rest);
        used = rest;
    }
    return error;
}

// The same from a memo of the sections: the kept bytes are all but the lines of the sections
// `skip` names.
int ReadKept(int fd, std::uint64_t fileSize, TBigIniFile::TSkipSection skip,
             const std::vector<TSectionSpan>& sections, std::string& kept)
{
    std::uint64_t from = 0;
    auto keep = [&](std::uint64_t to) {
        const std::size_t at = kept.size();
        kept.resize(at + static_cast<std::size_t>(to - from));
        const int error = ReadFully(fd, from, kept.data() + at, kept.size() - at);
        return error == EndOfFile ? EIO : error;
    };
    for (const TSectionSpan& section : sections) {
        if (!skip || !skip(section.name))
            continue;
        if (const int error = keep(section.lines.offset); error != 0)
            return error;
        from = section.lines.offset + section.lines.size;
    }
    return keep(fileSize);
}

// Reads `path` into `kept` without the lines of the sections `skip` names (their headers stay),
// a piece at a time: a reader of the notes and tags of a project with a long log never holds
// the log. Each kept line keeps its own line end, so what is kept parses as the whole file
// would. Returns 0 or the system's error number, as ReadWholeFile does. `leftOut` gets the
// sections left out; `keepOpen` the open file; `openedAs` what the file was when opened.
int ReadFileWithout(const std::string& path, TBigIniFile::TSkipSection skip, std::string& kept,
                    std::vector<TLeftOut>* leftOut = nullptr, int* keepOpen = nullptr,
                    struct stat* openedAs = nullptr)
{
    kept.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // What the file was before it was read: a later look at the same bytes checks against it.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        opened = {};
    if (openedAs)
        *openedAs = opened;
    std::vector<TSectionSpan> sections;
    int error = 0;
    const bool large = S_ISREG(opened.st_mode) && opened.st_size >= TLayoutMemo::LargeFile;
    bool known = large && LayoutMemo().Find(opened, sections);
    if (known) {
        error = ReadKept(fd, static_cast<std::uint64_t>(opened.st_size), skip, sections, kept);
        // Written to while its kept parts were read: read it whole after all.
        struct stat after {};
        if (error != 0 || ::fstat(fd, &after) != 0 || !SameFile(after, opened)) {
            known = false;
            error = 0;
            kept.clear();
            sections.clear();
            if (::fstat(fd, &opened) != 0)
                opened = {};
            if (openedAs)
                *openedAs = opened;
            if (::lseek(fd, 0, SEEK_SET) != 0)
                error = errno;
        }
    }
    if (!known && error == 0) {
        // A small file in one piece: fresh memory costs a page fault per page touched.
        constexpr std::size_t LargestPiece = 256 * 1024;
        const std::size_t piece =
            opened.st_size > 0
                ? std::min(LargestPiece, static_cast<std::size_t>(opened.st_size) + 1)
                : LargestPiece;
        error = ScanFile(fd, piece, skip, kept, sections);
        // Kept only when nothing wrote to the file while it was read.
        struct stat after {};
        if (large && error == 0 && ::fstat(fd, &after) == 0 && SameFile(after, opened))
            LayoutMemo().Keep(fd, opened, sections);
    }
    if (leftOut && error == 0)
        for (TSectionSpan& section : sections)
            if (skip && skip(section.name))
                leftOut->push_back(std::move(section.lines));
    if (keepOpen && error == 0)
        *keepOpen = fd;
    else
        ::close(fd);
    return error;
}

// The items of a log left in a project file in the form a save writes ("1=..." to "n=...", each
// line ended by CR LF), held open so that the bytes stay those of the file as loaded even when
// a save renames another file into its place.
class TLogLeftInFile final : public TLogLinesInFile {
public:
    TLogLeftInFile(int fd, std::string fileName, std::uint64_t offset, std::uint64_t size,
                   std::size_t count, const struct stat& loaded)
        : fd_(fd),
          fileName_(std::move(fileName)),
          offset_(offset),
          size_(size),
          count_(count),
          loaded_(loaded)
    {
    }
    ~TLogLeftInFile() override
    {
        if (early_.joinable())
            early_.join();
        earlyFile_.reset();
        CloseFile(fd_);
    }
    TLogLeftInFile(const TLogLeftInFile&) = delete;
    TLogLeftInFile& operator=(const TLogLeftInFile&) = delete;

    std::size_t Count() const override { return count_; }

    void Read(std::shared_ptr<const std::string>& block,
              std::vector<std::string_view>& lines) const override
    {
        auto bytes = std::make_shared<std::string>();
        std::string error = Unchanged();
        if (error.empty()) {
            bytes->resize(static_cast<std::size_t>(size_));
            error = ReadAt(offset_, bytes->data(), bytes->size());
            if (error.empty())
                error = Unchanged();
        }
        if (!error.empty()) {
            bytes->assign("The earlier lines of this log could not be read again: " + error);
            lines.assign(count_, std::string_view(bytes->data() + bytes->size(), 0));
            if (count_ > 0)
                lines.front() = *bytes;
            block = std::move(bytes);
            return;
        }
        lines.reserve(count_);
        ForEachLine(*bytes, [&lines](std::string_view line) {
            lines.push_back(line.substr(line.find('=') + 1));
        });
        lines.resize(count_);  // the count the list has told everyone
        block = std::move(bytes);
    }

    // Writes the items, as they are in the file, to `file`; "" or why not.
    std::string CopyTo(TAtomicWriter& file) const
    {
        if (std::string error = Unchanged(); !error.empty())
            return error;
        // In the kernel where it can; what is left (another file system, an error) by hand.
        std::uint64_t done = file.CopyFrom(fd_, offset_, size_);
        constexpr std::size_t Piece = 256 * 1024;
        std::string piece(done < size_ ? Piece : 0, '\0');
        while (done < size_) {
            const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(Piece, size_ - done));
            if (std::string error = ReadAt(offset_ + done, piece.data(), part); !error.empty())
                return error;
            if (!file.Write(piece.data(), part))
                return file.Error();
            done += part;
        }
        // A write while the bytes were copied shows as well.
        return Unchanged();
    }

    // Begins the save of `target` that will put the items at `at`: a thread copies them there,
    // into a new file beside the target, and sends them to the disk, while the program goes on.
    void StartEarlyCopy(const std::string& target, std::uint64_t at) const
    {
        if (early_.joinable() || earlyFile_)
            return;
        earlyAt_ = at;
        try {
            early_ = std::thread([this, target, at] { CopyEarly(target, at); });
        } catch (const std::system_error&) {
            // No thread to be had: the save writes everything itself.
        }
    }

    // The file of the early copy, with the items at `at` and the rest to be written, when it was
    // made for just that and the file it was copied from is still as loaded; else null.
    std::unique_ptr<TAtomicWriter> TakeEarlyCopy(std::uint64_t at) const
    {
        if (early_.joinable())
            early_.join();
        std::unique_ptr<TAtomicWriter> file = std::move(earlyFile_);
        if (file && (at != earlyAt_ || !Unchanged().empty()))
            file.reset();
        return file;
    }

    // The bytes are those the load looked at only while nobody has written to the file since;
    // "" or why not.
    std::string Unchanged() const
    {
        struct stat now {};
        if (::fstat(fd_, &now) != 0)
            return "\"" + fileName_ + "\": " + std::strerror(errno);
        if (now.st_size != loaded_.st_size || now.st_mtim.tv_sec != loaded_.st_mtim.tv_sec ||
            now.st_mtim.tv_nsec != loaded_.st_mtim.tv_nsec)
            return "\"" + fileName_ + "\" was changed by another program since it was loaded";
        return {};
    }

private:
    // On the thread of StartEarlyCopy.
    void CopyEarly(const std::string& target, std::uint64_t at) const
    {
        auto file = std::make_unique<TAtomicWriter>(target, /*sync=*/true);
        if (!Unchanged().empty() || !file->OpenUnnamedToReplace() || !file->SkipTo(at) ||
            file->CopyFrom(fd_, offset_, size_) != size_)
            return;
        file->StartWritingOut();
        earlyFile_ = std::move(file);
    }

    std::string ReadAt(std::uint64_t offset, char* to, std::size_t size) const
    {
        const int error = ReadFully(fd_, offset, to, size);
        if (error == EndOfFile)
            return "\"" + fileName_ + "\" was changed by another program since it was loaded";
        if (error != 0)
            return "\"" + fileName_ + "\": " + std::strerror(error);
        return {};
    }

    int fd_;
    std::string fileName_;
    std::uint64_t offset_;
    std::uint64_t size_;
    std::size_t count_;
    struct stat loaded_;
    mutable std::thread early_;
    mutable std::uint64_t earlyAt_ = 0;
    mutable std::unique_ptr<TAtomicWriter> earlyFile_;  // set by early_ only
};

} // namespace

TBigIniFile::TBigIniFile(std::string fileName) : fileName_(std::move(fileName))
{
    Read(nullptr);
}

TBigIniFile::TBigIniFile(std::string fileName, TSkipSection skip)
    : fileName_(std::move(fileName)), partial_(true)
{
    Read(skip);
}

TBigIniFile::TBigIniFile(std::string fileName, TForReplacingLogs) : fileName_(std::move(fileName))
{
    try {
        Read(nullptr, true);
    } catch (...) {
        if (file_ >= 0)
            ::close(file_);
        throw;
    }
}

void TBigIniFile::Read(TSkipSection skip, bool logsUnread)
{
    if (fileName_.empty())
        return;
    // A missing file (or one that cannot even be looked at) is an empty store; only one that is
    // there but unreadable is an error.
    std::string& bytes = *bytes_;
    std::vector<TLeftOut> leftOut;
    const int error = logsUnread ? ReadFileWithout(fileName_, IsLogSection, bytes, &leftOut,
                                                   &file_, &fileStat_)
                      : skip     ? ReadFileWithout(fileName_, skip, bytes)
                                 : ReadWholeFile(fileName_, bytes);
    if (error != 0) {
        if (error == ENOENT || !FileStampOf(fileName_).exists)
            return;
        throw TIniIoError("Cannot read \"" + fileName_ + "\": " + std::strerror(error));
    }

    std::string_view text(bytes);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const char* const end = text.data() + text.size();

    // A section held as text points into the bytes read while its lines follow each other,
    // each ended by CR LF; from the first line that does not, it is copied.
    TSectionList::TEntry* current = nullptr;
    const char* bodyStart = nullptr;
    const char* bodyEnd = nullptr;
    bool inPlace = true;
    auto finishText = [&] {
        if (current && current->isText && inPlace && bodyStart)
            current->read = std::string_view(bodyStart, static_cast<std::size_t>(bodyEnd - bodyStart));
        bodyStart = bodyEnd = nullptr;
        inPlace = true;
    };
    auto addTextLine = [&](std::string_view line) {
        const char* lineEnd = line.data() + line.size();
        const bool endsInCrLf = end - lineEnd >= 2 && lineEnd[0] == '\r' && lineEnd[1] == '\n';
        if (inPlace && (!endsInCrLf || (bodyStart && line.data() != bodyEnd))) {
            inPlace = false;
            if (bodyStart)
                current->text.assign(bodyStart, bodyEnd);
        }
        if (inPlace) {
            if (!bodyStart)
                bodyStart = line.data();
            bodyEnd = lineEnd + 2;
        } else {
            current->text.append(line).append("\r\n");
        }
    };
    std::size_t nextLeftOut = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || line == "\x1A")
            return;
        if (IsSectionHeader(line)) {
            finishText();
            const std::string_view name = line.substr(1, line.size() - 2);
            if (skip && skip(name)) {
                current = nullptr;
                return;
            }
            current = &sections_.Add(std::string(name));
            current->isText = IsLogSection(name);
            if (logsUnread && current->isText) {
                // Its lines are not in the bytes read; they are the next section left out.
                if (nextLeftOut >= leftOut.size())
                    throw TIniIoError("Cannot read \"" + fileName_ + "\": it changed while read");
                const TLeftOut& out = leftOut[nextLeftOut++];
                current->unread = true;
                current->unreadPlain = out.check.Plain();
                current->unreadExact = current->unreadPlain && out.exact;
                current->unreadCount = out.check.Count();
                current->fileOffset = out.offset;
                current->fileSize = out.size;
                current->itemsOffset = out.itemsOffset;
                current->itemsSize = out.itemsEnd - out.itemsOffset;
            }
            return;
        }
        if (!current)
            return;
        if (current->isText)
            addTextLine(line);
        else
            current->lines.emplace_back(line);
    });
    finishText();
    changed_ = sections_.RemoveDuplicates();
}

TBigIniFile::~TBigIniFile()
{
    try {
        UpdateFile();
    } catch (const TIniIoError&) {
        // A destructor cannot report; callers that must know call UpdateFile first.
    }
    if (file_ >= 0)
        ::close(file_);
}

void TBigIniFile::Fetch(TSectionList::TEntry& entry) const
{
    if (!entry.unread)
        return;
    std::string raw(static_cast<std::size_t>(entry.fileSize), '\0');
    if (const int error = ReadFully(file_, entry.fileOffset, raw.data(), raw.size()); error != 0)
        throw TIniIoError("Cannot read \"" + fileName_ + "\": " +
                          std::strerror(error == EndOfFile ? EIO : error));
    // The form a full read gives a log: its lines without empty ones, each ended by CR LF.
    entry.text.clear();
    ForEachLine(raw, [&entry](std::string_view line) {
        if (!line.empty() && line != "\x1A")
            entry.text.append(line).append("\r\n");
    });
    entry.read = {};
    entry.unread = false;
}

int TBigIniFile::Section(std::string_view name) const
{
    FindRead(name);
    return sections_.IndexOf(name);
}

int TBigIniFile::FindRead(std::string_view name) const
{
    const int found = sections_.Find(name);
    if (found >= 0)
        Fetch(sections_[found]);
    return found;
}

std::string TBigIniFile::HeadOfSave(const TLogLinesInFile*& leftInFile, int& logSection,
                                    std::size_t moreLines) const
{
    leftInFile = nullptr;
    logSection = -1;
    std::string head;
    for (int i = 0; i < sections_.Count(); ++i) {
        const auto& entry = sections_[i];
        if (entry.items) {
            const auto* inFile = dynamic_cast<const TLogLeftInFile*>(entry.items->LinesInFile());
            if (!inFile || !entry.lines.empty())
                return {};
            head.append("[").append(entry.name).append("]\r\n");
            head.append("Count=")
                .append(std::to_string(entry.items->Count() + moreLines))
                .append("\r\n");
            leftInFile = inFile;
            logSection = i;
            return head;
        }
        if (entry.isText ? entry.Text().empty() : entry.lines.empty())
            continue;
        head.append("[").append(entry.name).append("]\r\n");
        if (entry.isText)
            head.append(entry.Text());
        for (const auto& line : entry.lines)
            head.append(line).append("\r\n");
        head.append("\r\n");
    }
    return {};
}

void TBigIniFile::BeginSave(std::string_view section, const TLogLines& log)
{
    changed_ = false;
    const int found = sections_.Find(SingleLine(section));
    if (found < 0)
        return;
    auto& entry = sections_[found];
    // The section as WriteNumberedListFrom replaces it whole, its lines never read.
    if (!entry.unread || entry.items || !entry.unreadPlain)
        return;
    try {
        for (int i = 0; i < sections_.Count(); ++i)
            if (i != found && !sections_[i].items)
                Fetch(sections_[i]);
    } catch (const TIniIoError&) {
        return;  // the save will meet the same and say so
    }
    entry.items = &log;
    const TLogLinesInFile* leftInFile = nullptr;
    int logSection = -1;
    // The run adds at least one line before the save.
    const std::string head = HeadOfSave(leftInFile, logSection, 1);
    entry.items = nullptr;
    if (leftInFile && logSection == found)
        static_cast<const TLogLeftInFile*>(leftInFile)->StartEarlyCopy(fileName_, head.size());
}

void TBigIniFile::UpdateFile()
{
    if (!changed_)
        return;
    if (fileName_.empty() || partial_) {
        changed_ = false;
        return;
    }
    // Written beside the target and renamed into place, flushed to the disk first: a crash or a
    // full disk leaves the old file whole. The text goes out in pieces, so a long log is not
    // held twice.
    for (int i = 0; i < sections_.Count(); ++i)
        if (!sections_[i].items)
            Fetch(sections_[i]);
    constexpr std::size_t Piece = 128 * 1024;
    std::string content;
    content.reserve(Piece + 64 * 1024);  // grown once: the pieces of a long log fill it again

    // A save begun early (BeginSave) has the lines a log left in the file at their place in a
    // file of its own already: what comes before them goes in front, the rest after them.
    const TLogLinesInFile* leftInFile = nullptr;
    int first = 0;
    std::unique_ptr<TAtomicWriter> early;
    if (const std::string head = HeadOfSave(leftInFile, first); leftInFile) {
        early = static_cast<const TLogLeftInFile*>(leftInFile)->TakeEarlyCopy(head.size());
        // A file its user may not write is not replaced, as Open would refuse.
        if (early && (::access(fileName_.c_str(), W_OK) != 0 && errno != ENOENT))
            early.reset();
        if (early && !early->WriteAt(0, head))
            early.reset();
    }
    TAtomicWriter fresh(fileName_, /*sync=*/true);
    TAtomicWriter& file = early ? *early : fresh;
    bool ok = early || fresh.Open();
    if (!early)
        first = 0;
    auto flush = [&](std::size_t atLeast) {
        if (ok && content.size() >= atLeast) {
            ok = file.Write(content.data(), content.size());
            content.clear();
        }
    };
    for (int i = first; i < sections_.Count() && ok; ++i) {
        const auto& entry = sections_[i];
        const bool headWritten = early && i == first;
        if (!entry.items && (entry.isText ? entry.Text().empty() : entry.lines.empty()))
            continue;
        if (!headWritten)
            content.append("[").append(entry.name).append("]\r\n");
        if (entry.items) {
            if (!headWritten)
                content.append("Count=").append(std::to_string(entry.items->Count())).append("\r\n");
            std::size_t item = 0;
            // Lines a log has left in its file go from file to file, as they are there.
            if (const auto* inFile = dynamic_cast<const TLogLeftInFile*>(entry.items->LinesInFile())) {
                if (!headWritten) {
                    flush(0);
                    if (ok) {
                        if (std::string error = inFile->CopyTo(file); !error.empty())
                            throw TIniIoError("Cannot write \"" + fileName_ + "\": " + error);
                    }
                }
                item = inFile->Count();
            }
            for (; item < entry.items->Count(); ++item) {
                AppendNumberedItem(content, item, (*entry.items)[item]);
                flush(Piece);
            }
        } else if (entry.isText) {
            flush(0);
            if (ok)
                ok = file.Write(entry.Text().data(), entry.Text().size());
        }
        for (const auto& line : entry.lines) {
            content.append(line).append("\r\n");
            flush(Piece);
        }
        content.append("\r\n");
    }
    flush(0);
    if (!ok || !file.Commit())
        throw TIniIoError("Cannot write \"" + fileName_ + "\": " + file.Error());
    changed_ = false;
}

// ---- TBigIniFile: values ---------------------------------------------------------------------

std::string TBigIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    const int s = Section(section);
    if (s < 0)
        return std::string(defaultValue);
    const auto& lines = sections_[s].lines;
    const int k = FindKey(lines, key);
    if (k < 0)
        return std::string(defaultValue);
    const std::string& line = lines[static_cast<std::size_t>(k)];
    return line.substr(line.find('=') + 1);
}

void TBigIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    if (key.empty()) {
        if (!section.empty() || !value.empty())
            EraseSection(section);
        else
            UpdateFile();
        return;
    }
    const std::string name = SingleLine(section);
    std::string line = SingleLine(key);
    line.push_back('=');
    line.append(SingleLine(value));

    int s = Section(name);
    if (s < 0) {
        sections_.Add(name);
        s = Section(name);
    }
    auto& lines = sections_[s].lines;
    const int k = FindKey(lines, SingleLine(key));
    if (k < 0) {
        lines.push_back(std::move(line));
        changed_ = true;
    } else if (lines[static_cast<std::size_t>(k)] != line) {
        lines[static_cast<std::size_t>(k)] = std::move(line);
        changed_ = true;
    }
}

int TBigIniFile::ReadInteger(std::string_view section, std::string_view key,
                             int defaultValue) const
{
    int value = 0;
    const int s = Section(section);
    if (s < 0)
        return defaultValue;
    const auto& lines = sections_[s].lines;
    const int k = FindKey(lines, key);
    if (k < 0)
        return defaultValue;
    const std::string& line = lines[static_cast<std::size_t>(k)];
    return ParseInteger(std::string_view(line).substr(line.find('=') + 1), value) ? value
                                                                                  : defaultValue;
}

void TBigIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

bool TBigIniFile::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TBigIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TBigIniFile::ReadSectionValues(std::string_view section, TStringList& target) const
{
    const int s = Section(section);
    if (s < 0)
        return;
    const auto& lines = sections_[s].lines;
    target.insert(target.end(), lines.begin(), lines.end());
}

void TBigIniFile::EraseSection(std::string_view section)
{
    const int s = sections_.Find(section);
    if (s < 0)
        return;
    sections_.Remove(s);
    changed_ = true;
}

void TBigIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    const int s = Section(section);
    if (s < 0)
        return;
    auto& lines = sections_[s].lines;
    const int k = FindKey(lines, key);
    if (k < 0)
        return;
    lines.erase(lines.begin() + k);
    changed_ = true;
}

bool TBigIniFile::SectionExists(std::string_view section) const
{
    return sections_.Find(section) >= 0;
}

TStringList TBigIniFile::ReadSections() const
{
    TStringList names;
    names.reserve(static_cast<std::size_t>(sections_.Count()));
    for (int i = 0; i < sections_.Count(); ++i)
        names.push_back(sections_[i].name);
    return names;
}

// ---- TBigIniFile: numbered lists --------------------------------------------------------------

namespace {

// True when `lines` are exactly what WriteNumberedList writes: "Count=n", then the keys "1" to
// "n" in order.
bool IsPlainNumberedList(const TStringList& lines)
{
    if (lines.empty() || lines[0].compare(0, 6, "Count=") != 0)
        return false;
    const std::size_t count = lines.size() - 1;
    if (lines[0].compare(6, std::string::npos, std::to_string(count)) != 0)
        return false;
    for (std::size_t i = 1; i <= count; ++i)
        if (ListKeyNumber(lines[i]) != static_cast<long>(i))
            return false;
    return true;
}

// The same for a section held as text; `count` is set to its n.
bool IsPlainNumberedText(std::string_view text, std::size_t& count)
{
    TPlainListCheck check;
    ForEachLine(text, [&check](std::string_view part) { check.Add(part); });
    count = check.Count();
    return check.Plain();
}

// Appends the line of item `index` (from 0) of a numbered list, followed by CR LF. Called for
// every line of a log at every save.
void AppendNumberedItem(std::string& text, std::size_t index, std::string_view item)
{
    char number[24];
    const auto written = std::to_chars(number, number + sizeof number, index + 1);
    *written.ptr = '=';
    text.append(number, static_cast<std::size_t>(written.ptr + 1 - number));
    const std::size_t start = text.size();
    text.append(item);
    const bool breaks = !item.empty() && (std::memchr(item.data(), '\r', item.size()) ||
                                          std::memchr(item.data(), '\n', item.size()));
    if (breaks)
        for (std::size_t i = start; i < text.size(); ++i)
            if (text[i] == '\r' || text[i] == '\n')
                text[i] = ' ';
    text.append("\r\n");
}

// Appends the lines of a numbered list with `source` as items, each followed by CR LF.
void AppendNumberedList(std::string& text, const TStringList& source)
{
    text.append("Count=").append(std::to_string(source.size())).append("\r\n");
    for (std::size_t item = 0; item < source.size(); ++item)
        AppendNumberedItem(text, item, source[item]);
}

void AppendNumberedList(std::string& text, const TLogLines& source)
{
    text.append("Count=").append(std::to_string(source.Count())).append("\r\n");
    for (std::size_t item = 0; item < source.Count(); ++item)
        AppendNumberedItem(text, item, source[item]);
}

// True when `written`, the value of a line as read, is what `item` is written as.
bool SameItem(std::string_view written, std::string_view item)
{
    if (written.size() != item.size())
        return false;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i] == '\r' || item[i] == '\n' ? ' ' : item[i];
        if (written[i] != c)
            return false;
    }
    return true;
}

// True when the items of `text`, a list in the written form with `count` items, are `source`.
bool SameItems(std::string_view text, std::size_t count, const TLogLines& source)
{
    if (count != source.Count())
        return false;
    std::size_t index = 0;
    bool same = true;
    ForEachLine(text, [&](std::string_view part) {
        if (!same || index++ == 0)
            return;
        same = SameItem(part.substr(part.find('=') + 1), source[index - 2]);
    });
    return same;
}

} // namespace

// Reading the items one key lookup at a time would be quadratic for a long log; one pass finds
// the first line of every item key instead, which yields the same items.
void TBigIniFile::ReadNumberedList(std::string_view section, TStringList& target,
                                   std::string_view defaultValue) const
{
    // A log in the form this store writes: every line after "Count" is the next item.
    const int found = FindRead(section);
    std::size_t plainCount = 0;
    if (found >= 0 && sections_[found].isText && !sections_[found].items
        && IsPlainNumberedText(sections_[found].Text(), plainCount)
        && plainCount <= static_cast<std::size_t>(MaxListItems)) {
        target.reserve(target.size() + plainCount);
        bool first = true;
        ForEachLine(sections_[found].Text(), [&](std::string_view line) {
            if (!first)
                target.emplace_back(line.substr(line.find('=') + 1));
            first = false;
        });
        return;
    }
    int count = ReadInteger(section, "Count", 0);
    if (count <= 0)
        return;
    if (count > MaxListItems)
        count = MaxListItems;
    std::vector<int> firstLine(static_cast<std::size_t>(count) + 1, -1);
    const int s = Section(section);
    const auto& lines = sections_[s].lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long number = ListKeyNumber(lines[i]);
        if (number >= 1 && number <= count && firstLine[static_cast<std::size_t>(number)] < 0)
            firstLine[static_cast<std::size_t>(number)] = static_cast<int>(i);
    }
    target.reserve(target.size() + static_cast<std::size_t>(count));
    for (int item = 1; item <= count; ++item) {
        const int at = firstLine[static_cast<std::size_t>(item)];
        if (at < 0) {
            target.emplace_back(defaultValue);
        } else {
            const std::string& line = lines[static_cast<std::size_t>(at)];
            target.push_back(line.substr(line.find('=') + 1));
        }
    }
}

void TBigIniFile::ReadNumberedList(std::string_view section, TLogLines& target) const
{
    const int found = FindRead(section);
    std::size_t plainCount = 0;
    if (found >= 0 && sections_[found].isText && !sections_[found].items
        && IsPlainNumberedText(sections_[found].Text(), plainCount)
        && plainCount <= static_cast<std::size_t>(MaxListItems)) {
        const auto& entry = sections_[found];
        const bool inBytes = entry.read.data() != nullptr;
        if (inBytes)
            target.Hold(bytes_);
        target.Reserve(target.Count() + plainCount);
        bool first = true;
        ForEachLine(entry.Text(), [&](std::string_view line) {
            if (first)
                first = false;
            else if (inBytes)
                target.AppendHeld(line.substr(line.find('=') + 1));
            else
                target.Append(line.substr(line.find('=') + 1));
        });
        return;
    }
    TStringList items;
    ReadNumberedList(section, items, "");
    target.Reserve(target.Count() + items.size());
    for (const auto& item : items)
        target.Append(item);
}

void TBigIniFile::ReadNumberedListLater(std::string_view section, TLogLines& target) const
{
    const int found = sections_.Find(section);
    if (found >= 0 && target.Empty() && file_ >= 0) {
        const auto& entry = sections_[found];
        if (entry.unread && entry.unreadExact &&
            entry.unreadCount <= static_cast<std::size_t>(MaxListItems)) {
            const int fd = ::fcntl(file_, F_DUPFD_CLOEXEC, 0);
            if (fd >= 0) {
                auto inFile = std::make_shared<TLogLeftInFile>(
                    fd, fileName_, entry.itemsOffset, entry.itemsSize, entry.unreadCount, fileStat_);
                // Written to while it was read: what was seen of it may not hold.
                if (inFile->Unchanged().empty()) {
                    target.StartWithLinesInFile(std::move(inFile));
                    return;
                }
            }
        }
    }
    ReadNumberedList(section, target);
}

void TBigIniFile::WriteNumberedListFrom(std::string_view section, const TLogLines& source)
{
    const std::string name = SingleLine(section);
    const int found = sections_.Find(name);
    if (found < 0) {
        // What WriteNumberedList would add at the end, made while the file is written.
        auto& entry = sections_.Add(name);
        entry.isText = true;
        entry.items = &source;
        changed_ = true;
        return;
    }
    auto& left = sections_[found];
    if (left.unread && !left.items && left.unreadPlain && left.unreadCount != source.Count()) {
        // Replaced whole: the lines in the file are never needed.
        left.items = &source;
        changed_ = true;
        return;
    }
    Fetch(left);
    std::size_t plainCount = 0;
    if (!sections_[found].isText || sections_[found].items
        || !IsPlainNumberedText(sections_[found].Text(), plainCount)) {
        WriteNumberedList(name, source.ToList());
        return;
    }
    auto& entry = sections_[found];
    if (!SameItems(entry.Text(), plainCount, source))
        changed_ = true;
    entry.items = &source;
}

// Same lines, order and changed-flag rule as writing "Count", deleting the keys "1" to the old
// count one by one and writing each item with WriteString, but in one pass over the section.
void TBigIniFile::WriteNumberedList(std::string_view section, const TStringList& source)
{
    const std::string name = SingleLine(section);

    // A list in the form this store writes (a project's log after every save) is replaced
    // whole, without copies of the old lines: the steps above give exactly "Count=" and the new
    // items.
    const int found = FindRead(name);
    std::size_t plainCount = 0;
    if (found >= 0 && sections_[found].isText && !sections_[found].items
        && IsPlainNumberedText(sections_[found].Text(), plainCount)) {
        auto& entry = sections_[found];
        std::string text;
        text.reserve(entry.Text().size() + entry.Text().size() / 4);
        AppendNumberedList(text, source);
        if (text != entry.Text())
            changed_ = true;
        entry.text = std::move(text);
        entry.read = {};
        return;
    }
    if (const int s = Section(name); s >= 0 && IsPlainNumberedList(sections_[s].lines)) {
        auto& lines = sections_[s].lines;
        bool same = lines.size() == source.size() + 1;
        lines.resize(source.size() + 1);
        lines[0] = "Count=" + std::to_string(source.size());
        std::string line;
        for (std::size_t item = 0; item < source.size(); ++item) {
            line = std::to_string(item + 1);
            line += '=';
            line += source[item];
            for (std::size_t i = line.size() - source[item].size(); i < line.size(); ++i)
                if (line[i] == '\r' || line[i] == '\n')
                    line[i] = ' ';
            std::string& old = lines[item + 1];
            if (same && old != line)
                same = false;
            old.swap(line);
        }
        if (!same)
            changed_ = true;
        return;
    }

    TStringList before;
    ReadSectionValues(name, before);
    const int oldCount = ReadInteger(name, "Count", 0);

    WriteInteger(name, "Count", static_cast<int>(source.size()));
    const bool wasChanged = changed_;

    auto& lines = sections_[Section(name)].lines;

    // Delete the first line of each key 1 .. old count.
    if (oldCount > 0) {
        std::unordered_set<long> deleted;
        TStringList remaining;
        remaining.reserve(lines.size());
        for (auto& line : lines) {
            const long number = ListKeyNumber(line);
            if (number >= 1 && number <= oldCount && deleted.insert(number).second)
                continue;
            remaining.push_back(std::move(line));
        }
        if (remaining.size() != lines.size())
            changed_ = true;
        lines = std::move(remaining);
    }

    // Each item replaces the first remaining line of its key, or is appended.
    std::unordered_map<long, std::size_t> firstLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long number = ListKeyNumber(lines[i]);
        if (number >= 1 && number <= static_cast<long>(source.size()))
            firstLine.emplace(number, i);
    }
    for (std::size_t item = 0; item < source.size(); ++item) {
        std::string line = std::to_string(item + 1) + "=" + SingleLine(source[item]);
        const auto found = firstLine.find(static_cast<long>(item + 1));
        if (found == firstLine.end()) {
            lines.push_back(std::move(line));
            changed_ = true;
        } else if (lines[found->second] != line) {
            lines[found->second] = std::move(line);
            changed_ = true;
        }
    }

    if (!wasChanged)
        changed_ = lines != before;
}

} // namespace mivo
