/*
 * Parses the head of an HTTP request from a buffer that may still be growing. ParseRequestHead
 * first checks the request line's length, then looks for the blank line, and touches the request
 * only once the head is whole and within its limit. The request line and headers are then taken
 * one at a time through LineAt, and the first bad one ends the parse. The fields are meant for use
 * only after Complete, since a later Malformed can leave some of them filled.
 */
#include "serve/http_request.h"

#include "base/text_helpers.h"

namespace mivo {

namespace {

bool IsTokenChar(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // Blank and colon are not among these characters, so a header name with a space before its
    // colon fails IsToken.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (!IsTokenChar(c))
            return false;
    return true;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// One line of the head without its end; lines end in CR LF, a bare LF is taken too.
std::string_view LineAt(std::string_view head, std::size_t& at)
{
    // Needs a line feed at or after `at`; the caller ensures it by cutting the head just behind
    // one. Without it, end + 1 would wrap to 0 and the loop over the lines would start again.
    const std::size_t end = head.find('\n', at);
    std::string_view line = head.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

THeadStatus ParseRequestLine(std::string_view line, THttpRequest& request)
{
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // Exactly two spaces are allowed, so a doubled space or a trailing one is refused.
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return THeadStatus::Malformed;
    const std::string_view method = line.substr(0, sp1);
    const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = line.substr(sp2 + 1);
    if (!IsToken(method) || target.empty() || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return THeadStatus::Malformed;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters. They are let through.
    for (const char c : target)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return THeadStatus::Malformed;
    request.method = std::string(method);
    request.target = std::string(target);
    request.version11 = version == "HTTP/1.1";
    return THeadStatus::Complete;
}

} // namespace

THeadStatus ParseRequestHead(std::string_view bytes, THttpRequest& request)
{
    const std::size_t lineEnd = bytes.find('\n');
    // The extra byte leaves room for the CR before the line feed: a full line of 8192 characters
    // puts the line feed at 8193.
    if (lineEnd == std::string_view::npos)
        return bytes.size() > kMaxRequestLine + 1 ? THeadStatus::TooLong : THeadStatus::Incomplete;
    if (lineEnd > kMaxRequestLine + 1)
        return THeadStatus::TooLong;

    // Whichever blank line comes first ends the head, so a later one inside a body is not taken
    // for it.
    std::size_t end = bytes.find("\r\n\r\n");
    std::size_t blank = 4;
    if (const std::size_t lf = bytes.find("\n\n"); lf != std::string_view::npos &&
                                                   (end == std::string_view::npos || lf < end)) {
        end = lf;
        blank = 2;
    }
    if (end == std::string_view::npos)
        return bytes.size() > kMaxHeadBytes ? THeadStatus::Malformed : THeadStatus::Incomplete;
    if (end + blank > kMaxHeadBytes)
        return THeadStatus::Malformed;
    // Keeps the last line's own end and drops the blank line. "GET / HTTP/1.0" with two bare LFs
    // has end 14, a head of 15 bytes and headBytes 16.
    const std::string_view head = bytes.substr(0, end + blank / 2);

    // Clears what an earlier request left in a reused object.
    request = {};
    request.headBytes = end + blank;
    std::size_t at = 0;
    if (const THeadStatus status = ParseRequestLine(LineAt(head, at), request);
        status != THeadStatus::Complete)
        return status;

    // A flag and not a test of request.host, because a Host header with an empty value still
    // counts as present.
    bool sawHost = false;
    while (at < head.size()) {
        const std::string_view line = LineAt(head, at);
        const std::size_t colon = line.find(':');
        // No folded lines, no blank before the colon (a request smuggler's favourites).
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
            return THeadStatus::Malformed;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = TrimBlanks(line.substr(colon + 1));
        if (SameTextNoCase(name, "Host")) {
            if (sawHost)
                return THeadStatus::Malformed;
            sawHost = true;
            request.host = std::string(value);
        } else if (SameTextNoCase(name, "If-None-Match")) {
            request.ifNoneMatch = std::string(value);
        } else if (SameTextNoCase(name, "If-Modified-Since")) {
            request.ifModifiedSince = std::string(value);
        } else if (SameTextNoCase(name, "Content-Length") || SameTextNoCase(name, "Transfer-Encoding")) {
            // "Content-Length: 0" announces no body; other values set the flag, and no later
            // header lowers it.
            if (value != "0")
                request.hasBody = true;
        }
    }
    // HTTP/1.1 requires the Host header.
    if (!sawHost && request.version11)
        return THeadStatus::Malformed;
    return THeadStatus::Complete;
}

} // namespace mivo
