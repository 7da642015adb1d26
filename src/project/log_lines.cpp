/*
 * Packs appended lines end to end into large shared blocks and keeps one view per line, so a line
 * costs a view rather than a string. Append gets its bytes from Room, while AppendFrom takes a
 * reference to another list's block and copies only the view. Lines left in a file stay a mere
 * count until ReadInFile puts them in front. A view is valid only while some list holds its block,
 * so blocks_ must cover each non-empty line.
 */
#include "project/log_lines.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace mivo {

namespace {

// Blocks start small, so a short log costs little, and double up to a size whose unused end
// does not matter.
constexpr std::size_t FirstBlock = 4 * 1024;
constexpr std::size_t LargestBlock = 1024 * 1024;

} // namespace

TLogLines::TLogLines(const TStringList& lines)
{
    lines_.reserve(lines.size());
    for (const auto& line : lines)
        Append(line);
}

TLogLines::TLogLines(std::initializer_list<std::string_view> lines)
{
    lines_.reserve(lines.size());
    for (const auto line : lines)
        Append(line);
}

TLogLines::TLogLines(const TLogLines& other)
    : lines_(other.lines_),
      blocks_(other.blocks_),
      inFile_(other.inFile_),
      inFileCount_(other.inFileCount_)
{
}

// Sharing the blocks keeps the copied views valid. With open_ null, the next append makes a new
// block instead of writing into the one the other list may still be filling.
TLogLines& TLogLines::operator=(const TLogLines& other)
{
    if (this != &other) {
        lines_ = other.lines_;
        blocks_ = other.blocks_;
        inFile_ = other.inFile_;
        inFileCount_ = other.inFileCount_;
        open_ = nullptr;
    }
    return *this;
}

// The blocks stay where they are when their owners move, so open_ remains valid here. The source
// must lose it, or it would write into a block it no longer owns.
TLogLines::TLogLines(TLogLines&& other) noexcept
    : lines_(std::move(other.lines_)),
      blocks_(std::move(other.blocks_)),
      inFile_(std::move(other.inFile_)),
      inFileCount_(std::exchange(other.inFileCount_, 0)),
      open_(std::exchange(other.open_, nullptr))
{
    other.lines_.clear();
    other.blocks_.clear();
    other.inFile_.reset();
}

TLogLines& TLogLines::operator=(TLogLines&& other) noexcept
{
    if (this != &other) {
        lines_ = std::move(other.lines_);
        blocks_ = std::move(other.blocks_);
        inFile_ = std::move(other.inFile_);
        inFileCount_ = std::exchange(other.inFileCount_, 0);
        open_ = std::exchange(other.open_, nullptr);
        other.lines_.clear();
        other.blocks_.clear();
        other.inFile_.reset();
    }
    return *this;
}

void TLogLines::StartWithLinesInFile(std::shared_ptr<const TLogLinesInFile> inFile)
{
    Clear();
    // The count is taken before the pointer is moved away. Null or a source of no lines leaves
    // nothing to read later.
    inFileCount_ = inFile ? inFile->Count() : 0;
    inFile_ = inFileCount_ > 0 ? std::move(inFile) : nullptr;
}

void TLogLines::ReadInFile() const
{
    if (!inFile_)
        return;
    std::shared_ptr<const std::string> block;
    std::vector<std::string_view> read;
    inFile_->Read(block, read);
    if (block)
        blocks_.insert(blocks_.begin(), std::move(block));
    // With 3 unread and 2 appended lines, index 3 was lines_[0] and is now lines_[3]; zeroing
    // inFileCount_ below keeps the indexes right.
    lines_.insert(lines_.begin(), read.begin(), read.end());
    inFile_.reset();
    inFileCount_ = 0;
}

char* TLogLines::Room(std::size_t size)
{
    if (open_ && open_->capacity() - open_->size() >= size) {
        char* at = open_->data() + open_->size();
        // Within the capacity: the bytes stay where they are, and so do the views into them.
        open_->resize(open_->size() + size);
        return at;
    }
    const std::size_t last = open_ ? open_->capacity() : FirstBlock / 2;
    // Starting from 2048, the first block asks for 4096 bytes and the next for at least 8192. A
    // line above the limit gets a block of its own size.
    const std::size_t capacity = std::max(size, std::min(LargestBlock, last * 2));
    auto block = std::make_shared<std::string>();
    block->reserve(capacity);
    block->resize(size);
    open_ = block.get();
    blocks_.push_back(std::move(block));
    return open_->data();
}

void TLogLines::Append(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const auto part : parts)
        size += part.size();
    char* const start = Room(size);
    char* at = start;
    for (const auto part : parts) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    lines_.emplace_back(start, size);
}

void TLogLines::AppendFrom(const TLogLines& other, std::size_t index)
{
    const std::string_view line = other[index];
    // The line is nearly always in the other list's newest block, which this list then holds
    // already after its first line from there.
    const auto holds = [&line](const TBlock& block) {
        // std::less_equal orders pointers into different blocks, which the built-in operator does
        // not guarantee.
        return std::less_equal<const char*>()(block->data(), line.data()) &&
               std::less_equal<const char*>()(line.data() + line.size(),
                                              block->data() + block->size());
    };
    if (blocks_.empty() || !holds(blocks_.back())) {
        const auto found = std::find_if(other.blocks_.rbegin(), other.blocks_.rend(), holds);
        if (found == other.blocks_.rend()) {
            // Only an empty line can lie outside every block.
            Append(line);
            return;
        }
        blocks_.push_back(*found);
    }
    lines_.push_back(line);
}

void TLogLines::Clear()
{
    lines_.clear();
    blocks_.clear();
    inFile_.reset();
    inFileCount_ = 0;
    // The block may be freed by now, so the next append must start a new one.
    open_ = nullptr;
}

TStringList TLogLines::ToList() const
{
    ReadInFile();
    TStringList list;
    list.reserve(lines_.size());
    for (const auto line : lines_)
        list.emplace_back(line);
    return list;
}

bool TLogLines::operator==(const TLogLines& other) const
{
    ReadInFile();
    other.ReadInFile();
    return std::equal(lines_.begin(), lines_.end(), other.lines_.begin(), other.lines_.end());
}

} // namespace mivo
