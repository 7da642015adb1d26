// Data files for pages made per row: CSV and TSV (a header row, then one record per row, fields
// quoted as in RFC 4180) and JSON (an array of objects with text, number or boolean values).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

struct TDataTable {
    std::vector<std::string> columns;
    // Every row has as many fields as there are columns: missing ones are empty texts.
    std::vector<std::vector<std::string>> rows;

    // The column whose name equals `name` without regard to ASCII letter case, or -1.
    int ColumnOf(std::string_view name) const;
};

// Parses delimited text with `separator` (',' or '\t'). A BOM is skipped; records end at CR LF,
// LF or CR outside quotes; empty lines are no records; a record with fewer fields than the
// header gets empty texts for the rest, one with more keeps only the header's. False, with
// `error` saying where ("row 3, column 7": the line and the character of the text), when a
// quoted field is never closed.
bool ParseDelimitedText(std::string_view text, char separator, TDataTable& table,
                        std::string& error);

// Parses a JSON array of objects. The columns are the keys in the order they first appear.
bool ParseJsonRows(std::string_view text, TDataTable& table, std::string& error);

// Reads `path` by its extension (".csv", ".tsv", ".json", in any case). False with `error`,
// one line that names the file and, for a parse error, its row and column.
bool ReadDataFile(const std::string& path, TDataTable& table, std::string& error);

// The column names of the data files (".csv", ".tsv", ".json") right in `folder`, each name
// once, in the order found; files that cannot be read, or are larger than a few megabytes,
// are passed over. For the editor, which offers and checks field names.
std::vector<std::string> DataColumnsInFolder(const std::string& folder);

// The fields a row brings to an expansion: the current row of a plate's data file, or of an
// #EACHROW= directive. A name the row lacks warns once per scope.
struct TFieldScope {
    const TDataTable* table = nullptr;
    std::string path;  // the data file, for messages
    std::size_t row = 0;
    std::vector<std::string> warned;  // upper-cased names already warned about
};

} // namespace mivo
