/*
 * Turns a request target into a file below the served root or a reason to refuse it.
 * ResolveSitePath cuts off the query, decodes the path, checks its segments as text, and only then
 * asks the disk. Links are resolved last, and the real path is compared with the real root.
 */
#include "serve/site_path.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace mivo {

namespace {

using TKind = TSiteFile::TKind;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool PercentDecode(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%41" gives "A", while "%4" at the end or "%zz" fails the
        // whole path.
        const int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int lo = hi < 0 ? -1 : HexValue(text[i + 2]);
        if (lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// True when no segment of `path` ("/a/b/") is empty (but the last), "." or "..".
bool SegmentsAreSafe(std::string_view path)
{
    // Starts after the leading slash. "/a/b/" passes because its empty segment is the last;
    // "/a//b" does not.
    std::size_t at = 1;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view segment = path.substr(at, end - at);
        if (segment == "." || segment == ".." || (segment.empty() && end != path.size()))
            return false;
        at = end + 1;
    }
    return true;
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool IsBelowOrAt(const std::string& path, const std::string& root)
{
    // A root of "/" already ends in the separator, so the next character need not be one.
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            (root.back() == '/' || path[root.size()] == '/'));
}

} // namespace

TSiteFile ResolveSitePath(const std::string& root, std::string_view target)
{
    const std::size_t query = target.find_first_of("?#");
    const std::string_view rawPath = target.substr(0, query);
    // Only origin-form targets: "/...". An absolute address, "*" or "C:/..." names no file here.
    if (rawPath.empty() || rawPath.front() != '/')
        return {TKind::Forbidden, {}};
    std::string path;
    if (!PercentDecode(rawPath, path))
        return {TKind::BadRequest, {}};
    // Checked on the decoded text, so "%2e%2e" is seen as "..". The decoding happens once: "%252e"
    // stays "%2e" and is an ordinary name.
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos ||
        !SegmentsAreSafe(path))
        return {TKind::Forbidden, {}};

    const std::string realRoot = RealPath(root);
    if (realRoot.empty())
        return {TKind::NotFound, {}};
    std::string file = realRoot + path;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {TKind::NotFound, {}};
    if (S_ISDIR(st.st_mode)) {
        // Without the closing slash a browser would resolve the page's relative links against the
        // parent folder. The target keeps its escapes and query: "/docs?x=1" becomes "/docs/?x=1".
        if (path.back() != '/')
            return {TKind::AddSlash, std::string(rawPath) + "/" + std::string(target.substr(rawPath.size()))};
        file += "index.html";
    }
    // Resolved after index.html is added, since that file may itself be a link leading elsewhere.
    const std::string real = RealPath(file);
    if (real.empty())
        return {TKind::NotFound, {}};
    if (!IsBelowOrAt(real, realRoot))
        return {TKind::Forbidden, {}};
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {TKind::NotFound, {}};
    return {TKind::File, real};
}

} // namespace mivo
