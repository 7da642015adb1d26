/*
 * Adds a reload script to served pages and builds the JSON that the script shows as an error box.
 * WithLiveReload fills the event address and the page's version into the script and places it
 * before the last closing body tag. In the browser, the script reloads on a "reload" event or a
 * differing version, and a "problems" event replaces the box. ProblemsJson must keep the names
 * "file" and "message", which the script reads.
 */
#include "serve/live_reload.h"

#include <cstdio>

namespace mivo {

namespace {

// The texts of the problems reach the page as data and are put in with textContent: a message
// holding markup shows as text and runs nothing. An EventSource reconnects by itself; the
// "hello" event names the site's version, so a page that meets another one loads again.
constexpr std::string_view kScript = R"(<script data-mivotextgen="live-reload">
(function () {
  var version = ')" "\x02" R"(', box = null;
  function show(problems) {
    if (box) { box.remove(); box = null; }
    if (!problems.length) return;
    box = document.createElement('div');
    box.id = 'mivotextgen-problems';
    box.setAttribute('style', 'position:fixed;left:0;right:0;top:0;z-index:2147483647;' +
      'max-height:60vh;overflow:auto;margin:0;padding:12px 16px;background:#fff0f0;' +
      'color:#600;border-bottom:3px solid #c00;font:14px/1.4 monospace;' +
      'box-shadow:0 2px 8px rgba(0,0,0,.3)');
    var head = document.createElement('div');
    head.setAttribute('style', 'font-weight:bold;margin-bottom:6px');
    head.textContent = 'mivoTextGen: the last run logged ' + problems.length +
      (problems.length == 1 ? ' error' : ' errors');
    box.appendChild(head);
    problems.forEach(function (p) {
      var line = document.createElement('div');
      if (p.file) {
        var file = document.createElement('b');
        file.textContent = p.file + ': ';
        line.appendChild(file);
      }
      line.appendChild(document.createTextNode(p.message));
      box.appendChild(line);
    });
    document.body.appendChild(box);
  }
  var events = new EventSource(')" "\x01" R"(');
  events.addEventListener('hello', function (e) {
    if (e.data !== version) location.reload();
  });
  events.addEventListener('problems', function (e) { show(JSON.parse(e.data)); });
  events.addEventListener('reload', function () { location.reload(); });
})();
</script>
)";

// The version is the server's own text of digits and a colon: nothing to escape.
std::string Script(std::string_view version)
{
    // Each mark must occur once in kScript: replace throws when find returns npos. The marks sit
    // in ordinary literals between the raw ones, since a raw string would keep the escape as plain
    // text.
    std::string script(kScript);
    script.replace(script.find('\x01'), 1, kLiveReloadPath);
    script.replace(script.find('\x02'), 1, version);
    return script;
}

// Changes ASCII letters only and ignores the locale, so bytes of UTF-8 text stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Searches from the end because the same text may occur earlier, say in a script's string. The
// loop tests before it decrements, so index 0 is still tried and an empty page gives npos at once.
std::size_t LastBodyEnd(std::string_view html)
{
    constexpr std::string_view tag = "</body";
    for (std::size_t at = html.size(); at-- > 0;) {
        if (html.size() - at < tag.size())
            continue;
        bool match = true;
        for (std::size_t i = 0; i < tag.size() && match; ++i)
            match = Lower(html[at + i]) == tag[i];
        if (match)
            return at;
    }
    return std::string_view::npos;
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            // An escape takes six characters and the closing null, so eight bytes are enough.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::string WithLiveReload(std::string_view html, std::string_view version)
{
    const std::string script = Script(version);
    const std::size_t at = LastBodyEnd(html);
    std::string out;
    out.reserve(html.size() + script.size());
    // A page or fragment without a closing body tag gets the script at its very end.
    if (at == std::string_view::npos) {
        out.append(html);
        out.append(script);
    } else {
        out.append(html.substr(0, at));
        out.append(script);
        out.append(html.substr(at));
    }
    return out;
}

// An empty list gives "[]", on which the script removes its box. An empty file name is still
// written, as "", and the script then shows the message alone.
std::string ProblemsJson(const std::vector<TSiteProblem>& problems)
{
    std::string out = "[";
    for (const TSiteProblem& p : problems) {
        // Beyond the opening bracket means that an object is already there, so a comma is due.
        if (out.size() > 1)
            out += ',';
        out += "{\"file\":";
        AppendJsonString(out, p.file);
        out += ",\"message\":";
        AppendJsonString(out, p.message);
        out += '}';
    }
    out += ']';
    return out;
}

} // namespace mivo
