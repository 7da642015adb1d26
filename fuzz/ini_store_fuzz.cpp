// The INI store on any bytes. Two modes, chosen by the first byte:
// - a file of any bytes is read; writing it back and reading that again gives the same
//   sections with the same lines (sections without lines are not written), and writing it a
//   second time gives the same bytes;
// - a script of writes with any names, keys and values; what the store holds in memory is
//   what comes back from the file, and each value reads back as written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "fuzz_support.h"
#include "project/ini_store.h"

using namespace mivo;

namespace {

struct TSnapshot {
    TStringList names;
    std::vector<TStringList> lines;
};

TSnapshot Snapshot(const TBigIniFile& store, bool skipEmpty)
{
    TSnapshot s;
    for (const std::string& name : store.ReadSections()) {
        TStringList lines;
        store.ReadSectionValues(name, lines);
        if (skipEmpty && lines.empty())
            continue;
        s.names.push_back(name);
        s.lines.push_back(std::move(lines));
    }
    return s;
}

// Marks the store changed without changing what it holds, so UpdateFile writes it.
void ForceWrite(TBigIniFile& store)
{
    std::string unused = "fuzz-unused";
    while (store.SectionExists(unused))
        unused += "x";
    store.WriteString(unused, "k", "v");
    store.EraseSection(unused);
    store.UpdateFile();
}

void CheckUniqueNames(const TSnapshot& s)
{
    const std::size_t n = s.names.size() < 64 ? s.names.size() : 64;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            MIVO_FUZZ_CHECK(!SameTextNoCase(s.names[i], s.names[j]), s.names[i] + " / " + s.names[j]);
}

void CheckSame(const TSnapshot& a, const TSnapshot& b)
{
    MIVO_FUZZ_CHECK(a.names == b.names, "section names differ");
    MIVO_FUZZ_CHECK(a.lines == b.lines, "section lines differ");
}

// Every written line ends with CR LF, and every section ends with an empty line.
void CheckWrittenForm(const std::string& bytes)
{
    if (bytes.empty())
        return;
    MIVO_FUZZ_CHECK(bytes.size() >= 4 && bytes.compare(bytes.size() - 4, 4, "\r\n\r\n") == 0,
                    "file does not end with an empty line");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            MIVO_FUZZ_CHECK(i + 1 < bytes.size() && bytes[i + 1] == '\n', "lone CR");
        if (bytes[i] == '\n')
            MIVO_FUZZ_CHECK(i > 0 && bytes[i - 1] == '\r', "lone LF");
    }
}

void RoundTrip(const std::string& path, const std::string& input)
{
    fuzz::WriteWholeFile(path, input);
    TSnapshot read;
    std::string firstWrite;
    {
        TBigIniFile store(path);
        read = Snapshot(store, true);
        CheckUniqueNames(Snapshot(store, false));
        // The first line of a key decides its value.
        for (std::size_t s = 0; s < read.names.size(); ++s) {
            const TStringList& lines = read.lines[s];
            for (std::size_t i = 0; i < lines.size() && i < 32; ++i) {
                const std::size_t eq = lines[i].find('=');
                if (eq == std::string::npos)
                    continue;
                const std::string key = lines[i].substr(0, eq);
                bool earlier = false;
                for (std::size_t j = 0; j < i && !earlier; ++j)
                    earlier = SameTextNoCase(lines[j].substr(0, lines[j].find('=')), key)
                              && lines[j].find('=') != std::string::npos;
                if (!earlier)
                    MIVO_FUZZ_CHECK(store.ReadString(read.names[s], key, "\x01") == lines[i].substr(eq + 1),
                                    key);
            }
        }
        ForceWrite(store);
        firstWrite = fuzz::ReadWholeFile(path);
    }
    CheckWrittenForm(firstWrite);
    {
        TBigIniFile again(path);
        MIVO_FUZZ_CHECK(!again.Changed(), "a written file reads as changed");
        CheckSame(read, Snapshot(again, false));
        ForceWrite(again);
    }
    MIVO_FUZZ_CHECK(fuzz::ReadWholeFile(path) == firstWrite, "second write differs");
}

// Splits the script into tokens at zero bytes.
std::vector<std::string> Tokens(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> tokens(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            tokens.emplace_back();
        else
            tokens.back().push_back(static_cast<char>(data[i]));
    }
    return tokens;
}

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

void Script(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::remove(path.c_str());
    const std::vector<std::string> t = Tokens(data, size);
    TSnapshot held;
    {
        TBigIniFile store(path);
        for (std::size_t i = 0; i + 3 < t.size(); i += 4) {
            const int op = t[i].empty() ? 0 : static_cast<unsigned char>(t[i][0]) % 5;
            const std::string& section = t[i + 1];
            const std::string& key = t[i + 2];
            const std::string& value = t[i + 3];
            switch (op) {
            case 0: {
                // A line "[" ... "]" is a section header: the format has no way to store a key
                // that starts with "[" beside a value that ends with "]".
                const std::string line = OneLine(key) + "=" + OneLine(value);
                if (line.front() == '[' && line.back() == ']')
                    break;
                store.WriteString(section, key, value);
                const std::string k = OneLine(key);
                if (!k.empty() && k.find('=') == std::string::npos)
                    MIVO_FUZZ_CHECK(store.ReadString(OneLine(section), k, "\x01") == OneLine(value), k);
                break;
            }
            case 1: {
                TStringList items;
                SplitText(items, value, '\x01');
                store.WriteNumberedList(section, items);
                TStringList back;
                store.ReadNumberedList(OneLine(section), back, "\x02");
                for (std::string& item : items)
                    item = OneLine(item);
                MIVO_FUZZ_CHECK(back == items, "numbered list reads back different");
                break;
            }
            case 2:
                store.DeleteKey(section, key);
                break;
            case 3:
                store.EraseSection(section);
                break;
            default: {
                const int number = static_cast<int>(std::hash<std::string>{}(value));
                store.WriteInteger(section, key, number);
                const std::string k = OneLine(key);
                if (!k.empty() && k.find('=') == std::string::npos)
                    MIVO_FUZZ_CHECK(store.ReadInteger(OneLine(section), k, number ^ 1) == number, k);
                break;
            }
            }
        }
        held = Snapshot(store, true);
        store.UpdateFile();
    }
    CheckWrittenForm(fuzz::ReadWholeFile(path));
    TBigIniFile again(path);
    CheckSame(held, Snapshot(again, false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string path = fuzz::ScratchFolder() + "store.ini";
    if (data[0] & 1)
        Script(path, data + 1, size - 1);
    else
        RoundTrip(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
