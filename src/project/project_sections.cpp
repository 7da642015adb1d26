#include "project/project_sections.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <unordered_map>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/input_file.h"
#include "project/project_lock.h"
#include "project/written_log_reader.h"

namespace mivo {

namespace {

constexpr char NotesSection[] = "Notes";
constexpr char TagNamesSection[] = "MojoTags";
constexpr std::size_t Piece = 256 * 1024;

std::string TagSection(std::string_view name)
{
    return "tag_" + std::string(name);
}

// Appends the line of item `index` (from 0) of a numbered list, line breaks made blanks, as the
// store writes it.
void AppendItem(std::string& text, std::size_t index, std::string_view item)
{
    char number[24];
    const auto written = std::to_chars(number, number + sizeof number, index + 1);
    *written.ptr = '=';
    text.append(number, static_cast<std::size_t>(written.ptr + 1 - number));
    const std::size_t start = text.size();
    text.append(item);
    // Without a branch, so that the compiler handles many bytes at a time: a save writes
    // every line of both logs through here.
    char* const end = text.data() + text.size();
    for (char* p = text.data() + start; p != end; ++p) {
        const char c = *p;
        *p = c == '\r' || c == '\n' ? ' ' : c;
    }
    text.append("\r\n");
}

// Reads `size` bytes at `offset` of `file`: "" or why not.
std::string ReadAt(const TInputFile& file, const std::string& fileName, std::uint64_t offset,
                   char* to, std::size_t size)
{
    const std::int64_t got = file.ReadAt(to, size, offset);
    if (got < 0)
        return "\"" + fileName + "\": " + std::strerror(file.Error());
    if (static_cast<std::uint64_t>(got) < size)
        return "\"" + fileName + "\" was changed by another program since it was loaded";
    return {};
}

// Calls line(text, withEnd, offset) for every line of the open `file`, read a piece at a
// time: `text` without its line end, `withEnd` with it, `offset` where it starts in the file.
// Lines end as ForEachLine says. Returns 0 or the system's error number.
template <typename TLineFunction>
int ScanFileLines(TInputFile& file, TLineFunction&& line)
{
    std::size_t capacity = Piece;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t used = 0;
    std::uint64_t base = 0;  // where buffer[0] is in the file
    for (bool atEnd = false; !atEnd;) {
        if (used == capacity) {  // a line longer than the buffer
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), buffer.get(), used);
            buffer = std::move(larger);
            capacity *= 2;
        }
        const std::int64_t got = file.Read(buffer.get() + used, capacity - used);
        if (got < 0)
            return file.Error();
        atEnd = got == 0;
        used += static_cast<std::size_t>(got);
        const char* p = buffer.get();
        const char* const end = p + used;
        // The next LF and CR, each searched for once, as ForEachLine does.
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', used));
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', used));
        while (p < end) {
            if (lf && lf < p)
                lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (cr && cr < p)
                cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
            const char* q = lf && (!cr || lf < cr) ? lf : cr;
            // An unfinished line, or a CR whose LF may be in the next piece, waits for it.
            if (!atEnd && (!q || (*q == '\r' && q + 1 == end)))
                break;
            const char* next = end;
            if (q)
                next = *q == '\r' && q + 1 < end && q[1] == '\n' ? q + 2 : q + 1;
            else
                q = end;
            line(std::string_view(p, static_cast<std::size_t>(q - p)),
                 std::string_view(p, static_cast<std::size_t>(next - p)),
                 base + static_cast<std::uint64_t>(p - buffer.get()));
            p = next;
        }
        const auto consumed = static_cast<std::size_t>(p - buffer.get());
        std::memmove(buffer.get(), p, used - consumed);
        used -= consumed;
        base += consumed;
    }
    return 0;
}

// Per project file, the stamp it had when this program last loaded or saved it, or last wrote
// it starting from that stamp. The program has one thread.
std::unordered_map<std::string, TFileStamp>& KnownStamps()
{
    static std::unordered_map<std::string, TFileStamp> known;
    return known;
}

bool SameStamp(const struct stat& a, const struct stat& b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The items of a log left in its project file, in the form a save writes, read when first
// looked at (pread). The file stays open (a shared descriptor), so the bytes are those of the
// file as loaded even when a save has renamed another file over it; a program that wrote to it
// since is noticed by its fstat size and mtime.
class TLogInFile final : public TLogLinesInFile {
public:
    TLogInFile(TInputFile file, std::string fileName, std::uint64_t offset, std::uint64_t size,
               std::size_t count)
        : file_(std::move(file)), fileName_(std::move(fileName)), offset_(offset), size_(size),
          count_(count)
    {
        if (!file_.Stat(loaded_))
            loaded_ = {};
    }

    std::size_t Count() const override { return count_; }
    void Read(std::shared_ptr<const std::string>& block,
              std::vector<std::string_view>& lines) const override
    {
        auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(size_), '\0');
        std::string error = Unchanged();
        if (error.empty())
            error = ReadAt(file_, fileName_, offset_, bytes->data(), bytes->size());
        if (error.empty())
            error = Unchanged();
        if (!error.empty()) {
            bytes->assign("The earlier lines of this log could not be read again: " + error);
            lines.assign(count_, std::string_view(bytes->data() + bytes->size(), 0));
            if (count_ > 0)
                lines.front() = *bytes;
        } else {
            lines.reserve(count_);
            ForEachLine(*bytes, [&lines](std::string_view line) {
                lines.push_back(line.substr(line.find('=') + 1));
            });
            lines.resize(count_);
        }
        block = std::move(bytes);
    }
    // Copies the items, as they are in the file, to `out`; "" or why not.
    template <typename TWrite>
    std::string CopyTo(TWrite&& write) const
    {
        if (std::string error = Unchanged(); !error.empty())
            return error;
        std::string piece(static_cast<std::size_t>(std::min<std::uint64_t>(Piece, size_)), '\0');
        for (std::uint64_t done = 0; done < size_;) {
            const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(Piece, size_ - done));
            if (std::string error = ReadAt(file_, fileName_, offset_ + done, piece.data(), part);
                !error.empty())
                return error;
            write(std::string_view(piece.data(), part));
            done += part;
        }
        return Unchanged();  // a write while the bytes were copied shows as well
    }
    bool SameAs(const struct stat& file, std::uint64_t offset, std::uint64_t size) const
    {
        return loaded_.st_dev == file.st_dev && loaded_.st_ino == file.st_ino &&
               SameStamp(loaded_, file) && offset == offset_ && size == size_ && Unchanged().empty();
    }

private:
    std::string Unchanged() const
    {
        struct stat now {};
        if (!file_.Stat(now))
            return "\"" + fileName_ + "\": " + std::strerror(file_.Error());
        if (!SameStamp(now, loaded_))
            return "\"" + fileName_ + "\" was changed by another program since it was loaded";
        return {};
    }

    TInputFile file_;
    std::string fileName_;
    std::uint64_t offset_;
    std::uint64_t size_;
    std::size_t count_;
    struct stat loaded_ {};
};

} // namespace

// A save's text, written out in pieces so that a long log is never held whole.
class TSavePieces {
public:
    explicit TSavePieces(TAtomicWriter& file) : file_(file), ok_(file.Open()) {}
    std::string& Text() { return text_; }
    void Flush(std::size_t atLeast = 0)
    {
        if (ok_ && text_.size() >= atLeast) {
            ok_ = file_.Write(text_.data(), text_.size());
            text_.clear();
        }
    }
    void Write(std::string_view bytes)
    {
        Flush();
        if (ok_)
            ok_ = file_.Write(bytes.data(), bytes.size());
    }
    bool Ok() const { return ok_; }

private:
    TAtomicWriter& file_;
    std::string text_;
    bool ok_;
};


TProjectFile::TProjectFile(std::string fileName) : fileName_(std::move(fileName))
{
    const auto failed = [this](int error) {
        return TIniIoError("Cannot read \"" + fileName_ + "\": " + std::strerror(error));
    };
    if (!fileName_.empty())
        file_ = TInputFile(fileName_);
    if (struct stat info {}; file_.IsOpen() && file_.Stat(info))
        stamp_ = FileStampOf(info);
    if (!file_.IsOpen()) {
        // As the store: only a file that is there but unreadable is an error.
        if (!fileName_.empty() && file_.Error() != ENOENT && FileStampOf(fileName_).exists)
            throw failed(file_.Error());
        store_ = std::make_unique<TBigIniFile>(TBigIniFile::TText{});
        return;
    }

    // One pass finds the first section of each log name and whether its lines have the form a
    // save writes. Such a log's lines stay in the file; the store reads everything else.
    std::string error;
    TWrittenLogReader reader([&](std::uint64_t offset, std::uint64_t size, std::string& text) {
        const std::size_t at = text.size();
        text.resize(at + static_cast<std::size_t>(size));
        if (error.empty())
            error = ReadAt(file_, fileName_, offset, text.data() + at, text.size() - at);
    });
    const int scanError = ScanFileLines(file_, [&](std::string_view line, std::string_view withEnd,
                                                   std::uint64_t offset) {
        reader.Line(line, withEnd, offset);
    });
    if (scanError != 0)
        throw failed(scanError);
    reader.End();
    if (!error.empty())
        throw TIniIoError("Cannot read \"" + fileName_ + "\": " + error);
    for (const TWrittenLog& written : reader.Logs()) {
        TLog& log = logs_.emplace_back();
        log.name = written.name;
        log.bodyOffset = written.bodyOffset;
        log.bodySize = written.bodySize;
        log.itemsOffset = written.itemsOffset;
        log.itemsSize = written.itemsSize;
        log.count = written.count;
        log.inFile = true;
    }
    store_ = std::make_unique<TBigIniFile>(TBigIniFile::TText{reader.Rest()});
}

TProjectFile::~TProjectFile() = default;

TProjectFile::TLog* TProjectFile::HeldLog(std::string_view name)
{
    for (TLog& log : logs_)
        if (SameTextNoCase(log.name, name))
            return &log;
    return nullptr;
}

void TProjectFile::ReadLog(std::string_view name, TLogLines& target)
{
    if (const TLog* log = HeldLog(name); log && log->inFile) {
        TInputFile shared = file_.Share();
        if (!shared.IsOpen())
            throw TIniIoError("Cannot read \"" + fileName_ + "\": " +
                              std::strerror(shared.Error()));
        target.StartWithLinesInFile(std::make_shared<TLogInFile>(
            std::move(shared), fileName_, log->itemsOffset, log->itemsSize, log->count));
        return;
    }
    TStringList items;
    store_->ReadNumberedList(name, items, "");
    target.Clear();
    target.Reserve(items.size());
    for (const auto& item : items)
        target.Append(item);
}

// Whether the items of `log` as they are in the file are `source` as a save writes it.
bool TProjectFile::SameItems(const TLog& log, const TLogLines& source)
{
    if (log.count != source.Count())
        return false;
    struct stat file {};
    if (const auto* held = dynamic_cast<const TLogInFile*>(source.LinesInFile()))
        if (file_.Stat(file) && held->SameAs(file, log.itemsOffset, log.itemsSize))
            return true;
    std::string items(static_cast<std::size_t>(log.itemsSize), '\0');
    if (std::string error = ReadAt(file_, fileName_, log.itemsOffset, items.data(), items.size());
        !error.empty())
        throw TIniIoError("Cannot read \"" + fileName_ + "\": " + error);
    std::size_t index = 0;
    bool same = true;
    std::string line;
    ForEachLine(items, [&](std::string_view read) {
        if (!same)
            return;
        line.clear();
        AppendItem(line, index, source[index]);
        same = std::string_view(line).substr(0, line.size() - 2) == read;
        ++index;
    });
    return same;
}

void TProjectFile::WriteLog(std::string_view name, const TLogLines& source)
{
    if (TLog* log = HeldLog(name)) {
        logsChanged_ = logsChanged_ || !log->inFile || !SameItems(*log, source);
        log->replacement = &source;
    } else if (store_->SectionExists(name)) {
        store_->WriteNumberedList(name, source.ToList());
    } else {
        // Added after every other section, as the store adds a section.
        TLog added;
        added.name = name;
        added.replacement = &source;
        logs_.push_back(added);
        logsChanged_ = true;
    }
}

void TProjectFile::AppendLog(std::string_view name, const TLogLines& source, std::size_t first,
                             bool cutShort)
{
    first = std::min(first, source.Count());
    if (TLog* log = HeldLog(name)) {
        if (!log->inFile) {  // added by this object: it holds no lines of the file
            WriteLog(name, source);
            return;
        }
        log->appended = &source;
        log->appendFrom = first;
        logsChanged_ = logsChanged_ || first < source.Count();
    } else if (store_->SectionExists(name)) {
        // A log of another form: read with a mark for the items that are not there.
        const std::string missing(1, '\n');  // no line of a file holds a line end
        TStringList items;
        store_->ReadNumberedList(name, items, missing);
        while (cutShort && !items.empty() && items.back() == missing)
            items.pop_back();
        for (std::string& item : items)
            if (item == missing)
                item.clear();
        for (std::size_t i = first; i < source.Count(); ++i)
            items.emplace_back(source[i]);
        store_->WriteNumberedList(name, items);
    } else if (first < source.Count()) {
        TLog added;
        added.name = name;
        added.appended = &source;
        added.appendFrom = first;
        logs_.push_back(added);
        logsChanged_ = true;
    }
}

TFileStamp TProjectFile::KnownStamp(const std::string& fileName)
{
    const auto found = KnownStamps().find(fileName);
    return found == KnownStamps().end() ? TFileStamp{} : found->second;
}

void TProjectFile::Remember(const std::string& fileName, const TFileStamp& stamp)
{
    KnownStamps()[fileName] = stamp;
}

TStringList TProjectFile::Notes() const
{
    TStringList lines;
    store_->ReadNumberedList(NotesSection, lines, "");
    return lines;
}

void TProjectFile::WriteNotes(const TStringList& lines)
{
    store_->WriteNumberedList(NotesSection, lines);
}

TStringList TProjectFile::TagNames() const
{
    TStringList names;
    store_->ReadNumberedList(TagNamesSection, names, "");
    return names;
}

void TProjectFile::WriteTagNames(const TStringList& names)
{
    store_->WriteNumberedList(TagNamesSection, names);
}

TStringList TProjectFile::TagLines(std::string_view name) const
{
    TStringList lines;
    store_->ReadNumberedList(TagSection(name), lines, "");
    return lines;
}

void TProjectFile::WriteTag(std::string_view name, const TStringList& lines)
{
    const std::string section = TagSection(name);
    store_->WriteString(section, "TagName", name);
    store_->WriteNumberedList(section, lines);
}

void TProjectFile::SetTag(std::string_view name, const TStringList& lines)
{
    WriteTag(name, lines);
    TStringList names = TagNames();
    for (const std::string& listed : names)
        if (SameTextNoCase(listed, name))
            return;
    names.emplace_back(name);
    WriteTagNames(names);
}

void TProjectFile::DeleteTag(std::string_view name)
{
    store_->EraseSection(TagSection(name));
}

TStringList TProjectFile::ImportTag(const TProjectFile& source, std::string_view name)
{
    TStringList lines = source.TagLines(name);
    WriteTag(name, lines);
    return lines;
}

bool TProjectFile::Changed() const
{
    return logsChanged_ || store_->Changed();
}

void TProjectFile::WriteLogTo(TSavePieces& out, const TLog& log) const
{
    std::string& text = out.Text();
    text.append("[").append(log.name).append("]\r\n");
    const auto copy = [&out](std::string_view bytes) { out.Write(bytes); };
    if (log.appended) {
        // The items as this file holds them, from file to file, then the new lines.
        const TLogLines& source = *log.appended;
        const std::size_t added = source.Count() - log.appendFrom;
        text.append("Count=").append(std::to_string(log.count + added)).append("\r\n");
        if (log.inFile) {
            const TLogInFile lines(file_.Share(), fileName_, log.itemsOffset, log.itemsSize, 0);
            if (std::string error = lines.CopyTo(copy); !error.empty())
                throw TIniIoError("Cannot write \"" + fileName_ + "\": " + error);
        }
        for (std::size_t i = 0; i < added; ++i) {
            AppendItem(text, log.count + i, source[log.appendFrom + i]);
            out.Flush(Piece);
        }
        text.append("\r\n");
        return;
    }
    if (!log.replacement) {
        const TLogInFile lines(file_.Share(), fileName_, log.bodyOffset, log.bodySize, 0);
        if (std::string error = lines.CopyTo(copy); !error.empty())
            throw TIniIoError("Cannot write \"" + fileName_ + "\": " + error);
        text.append("\r\n");
        return;
    }
    const TLogLines& source = *log.replacement;
    text.append("Count=").append(std::to_string(source.Count())).append("\r\n");
    std::size_t item = 0;
    // Lines still in the file they were loaded from go from file to file, as they are there.
    if (const auto* held = dynamic_cast<const TLogInFile*>(source.LinesInFile())) {
        if (std::string error = held->CopyTo(copy); !error.empty())
            throw TIniIoError("Cannot write \"" + fileName_ + "\": " + error);
        item = held->Count();
    }
    for (; item < source.Count(); ++item) {
        AppendItem(text, item, source[item]);
        out.Flush(Piece);
    }
    text.append("\r\n");
}

void TProjectFile::Save()
{
    if (!Changed())
        return;
    if (!fileName_.empty()) {
        // Written beside the target, flushed with fsync and renamed over it: a crash or a full
        // disk leaves the old file whole.
        TAtomicWriter file(fileName_, /*sync=*/true);
        TSavePieces out(file);
        const TStringList names = store_->ReadSections();
        for (int i = 0; i < static_cast<int>(names.size()) && out.Ok(); ++i) {
            const TLog* log = HeldLog(names[static_cast<std::size_t>(i)]);
            if (log && log->inFile)
                WriteLogTo(out, *log);
            else
                out.Text() += store_->SectionText(i);
            out.Flush(Piece);
        }
        for (const TLog& log : logs_)
            if (!log.inFile && out.Ok())
                WriteLogTo(out, log);
        out.Flush();
        if (!out.Ok() || !file.Commit())
            throw TIniIoError("Cannot write \"" + fileName_ + "\": " + file.Error());
        // This program's own write: what it knew of the file stays known, moved on to the file
        // it wrote, unless this object read a file another program had changed.
        const TFileStamp written = FileStampOf(fileName_);
        if (const auto known = KnownStamps().find(fileName_);
            known != KnownStamps().end() && known->second == stamp_)
            known->second = written;
        stamp_ = written;
        // A run that holds the project holds it on the file just replaced.
        RenewProjectLocks();
    }
    store_->UpdateFile();  // has no file: only marks the store saved
    logsChanged_ = false;
}

} // namespace mivo
