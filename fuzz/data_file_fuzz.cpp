// The CSV and TSV reader on any bytes. It never fails except for a quoted field left open; every
// row is as wide as the header; and a table it reads, written back with every field quoted,
// reads back as the same table.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data_file.h"
#include "fuzz_support.h"

using namespace mivo;

namespace {

std::string Quoted(const std::vector<std::string>& record, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0)
            line.push_back(separator);
        line.push_back('"');
        for (const char c : record[i]) {
            if (c == '"')
                line.push_back('"');
            line.push_back(c);
        }
        line.push_back('"');
    }
    return line + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? '\t' : ',';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TDataTable table;
    std::string error;
    if (!ParseDelimitedText(text, separator, table, error)) {
        MIVO_FUZZ_CHECK(error.find("is never closed") != std::string::npos, text);
        MIVO_FUZZ_CHECK(table.columns.empty() && table.rows.empty(), text);
        return 0;
    }
    MIVO_FUZZ_CHECK(error.empty(), text);
    for (const auto& row : table.rows)
        MIVO_FUZZ_CHECK(row.size() == table.columns.size(), text);
    if (table.columns.empty()) {
        MIVO_FUZZ_CHECK(table.rows.empty(), text);
        return 0;
    }
    std::string written = Quoted(table.columns, separator);
    for (const auto& row : table.rows)
        written += Quoted(row, separator);
    TDataTable again;
    MIVO_FUZZ_CHECK(ParseDelimitedText(written, separator, again, error), text);
    MIVO_FUZZ_CHECK(again.columns == table.columns, text);
    MIVO_FUZZ_CHECK(again.rows == table.rows, text);
    return 0;
}
