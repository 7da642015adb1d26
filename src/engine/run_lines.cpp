#include "engine/run_lines.h"

#include <cstring>

#include "base/file_read.h"
#include "engine/run_files.h"

namespace mivo {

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
    joined_.clear();
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        joined_ += Line(i);
        joined_ += "\r\n";
    }
    return joined_;
}

void TSourceLines::Release()
{
    spans_.clear();
    taggedUsed_ = 0;
}

} // namespace mivo
