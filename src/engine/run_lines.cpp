#include "engine/run_lines.h"

#include <cstring>

#include "base/file_read.h"
#include "engine/run_files.h"

namespace mivo {

namespace {

// The first CR or LF at or after `from`, or the size of `text`. A plain loop: find_first_of
// calls memchr on its set for every byte, which costs more than the line's expansion.
std::size_t NextBreak(std::string_view text, std::size_t from)
{
    while (from < text.size() && text[from] != '\r' && text[from] != '\n')
        ++from;
    return from;
}

} // namespace

void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = NextBreak(text, from);
        out.append(text.substr(from, at - from));
        if (at == text.size())
            return;
        out.append(lineEnd);
        from = at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    }
}

void TSourceLines::Read(const std::string& path)
{
    Release();
    if (const int error = ReadWholeFile(path, bytes_); error != 0)
        throw TRunFileError("Could not read [" + path + "]: " + std::strerror(error));
    Split();
}

void TSourceLines::Assign(std::string_view bytes)
{
    Release();
    bytes_.assign(bytes);
    Split();
}

void TSourceLines::Split()
{
    const std::size_t firstBreak = NextBreak(bytes_, 0);
    lineEnd_ = firstBreak == bytes_.size() ? "\n"
               : bytes_[firstBreak] == '\n' ? "\n"
               : firstBreak + 1 < bytes_.size() && bytes_[firstBreak + 1] == '\n' ? "\r\n"
                                                                                   : "\r";
    const char* const begin = bytes_.data();
    ForEachLine(bytes_, [&](std::string_view line) {
        TSpan span{static_cast<std::size_t>(line.data() - begin), line.size(), kUntagged};
        if (!line.empty() && std::memchr(line.data(), '#', line.size())) {
            if (taggedUsed_ == tagged_.size())
                tagged_.emplace_back();
            tagged_[taggedUsed_].assign(line);
            span.tagged = taggedUsed_++;
        }
        spans_.push_back(span);
    });
}

std::string_view TSourceLines::Line(std::size_t i) const
{
    const TSpan& span = spans_[i];
    if (span.tagged != kUntagged)
        return tagged_[span.tagged];
    return std::string_view(bytes_.data() + span.offset, span.length);
}

const std::string& TSourceLines::Joined()
{
    // Nothing could have changed: the file as read.
    if (taggedUsed_ == 0)
        return bytes_;
    joined_.clear();
    joined_.reserve(bytes_.size() + bytes_.size() / 8);
    // Untagged lines are copied together with their line ends, as one run of bytes up to the
    // next tagged line; a tagged line's own line end starts the next run.
    std::size_t copyFrom = 0;
    for (const TSpan& span : spans_) {
        if (span.tagged == kUntagged)
            continue;
        joined_.append(bytes_, copyFrom, span.offset - copyFrom);
        AppendWithLineEnds(joined_, tagged_[span.tagged], lineEnd_);
        copyFrom = span.offset + span.length;
    }
    joined_.append(bytes_, copyFrom, std::string::npos);
    return joined_;
}

void TSourceLines::Release()
{
    bytes_.clear();
    spans_.clear();
    taggedUsed_ = 0;
    lineEnd_ = "\n";
}

} // namespace mivo
