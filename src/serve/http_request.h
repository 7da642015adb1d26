// The head of an HTTP/1.x request, read from the bytes a client has sent so far. Only what the
// local server needs: the method, the request target as sent, the Host header and
// If-Modified-Since. Anything that does not parse is refused whole rather than guessed at.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivo {

// A request line longer than this is answered 414; a whole head longer than kMaxHeadBytes 400.
inline constexpr std::size_t kMaxRequestLine = 8192;
inline constexpr std::size_t kMaxHeadBytes = 64 * 1024;

enum class THeadStatus {
    Incomplete,  // no blank line yet: wait for more bytes
    Complete,
    Malformed,   // 400
    TooLong,     // 414: the request line alone is over kMaxRequestLine
};

struct THttpRequest {
    std::string method;
    std::string target;  // as sent, still percent-encoded
    std::string host;    // empty when the request has none
    std::string ifModifiedSince;
    std::string ifNoneMatch;
    bool version11 = false;
    bool hasBody = false;  // a Content-Length or Transfer-Encoding announces one
    std::size_t headBytes = 0;  // the head's length, blank line included
};

THeadStatus ParseRequestHead(std::string_view bytes, THttpRequest& request);

} // namespace mivo
