#include "engine/run_lines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/run_files.h"

namespace mivo {

void TSourceLines::Read(const std::string& path)
{
    Release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw TRunFileError("Could not read [" + path + "]: " + std::strerror(errno));
    struct TCloser {
        int fd;
        ~TCloser() { ::close(fd); }
    } closer{fd};
    // Read to the end rather than trusting the size, which may change or be unknown.
    struct stat st {};
    std::size_t capacity = 65536;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    if (bytes_.size() < capacity)
        bytes_.resize(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes_.size())
            bytes_.resize(bytes_.size() * 2);
        const ssize_t n = ::read(fd, bytes_.data() + used, bytes_.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw TRunFileError("Could not read [" + path + "]: " + std::strerror(errno));
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }

    const char* const begin = bytes_.data();
    const char* const end = begin + used;
    const char* p = begin;
    // The next LF and the next CR are each searched for once and remembered, so the scan stays
    // linear whichever line ends the file uses.
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', used));
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', used));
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
        const std::size_t length = static_cast<std::size_t>(q - p);
        TSpan span{static_cast<std::size_t>(p - begin), length, kUntagged};
        if (length > 0 && std::memchr(p, '#', length)) {
            if (taggedUsed_ == tagged_.size())
                tagged_.emplace_back();
            tagged_[taggedUsed_].assign(p, length);
            span.tagged = taggedUsed_++;
        }
        spans_.push_back(span);
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            q += 2;
        else if (q < end)
            ++q;
        p = q;
    }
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
