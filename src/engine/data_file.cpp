/*
 * Turns CSV, TSV and JSON bytes into a table of texts. ReadDataFile picks a parser by extension;
 * the parser fills the table or gives a reason, to which ReadDataFile adds the path.
 * ParseDelimitedText builds records as it scans, while ParseJsonRows goes over the items twice
 * because the columns are known only after the last one. On success both leave rows exactly as
 * wide as the header. DataColumnsInFolder runs ReadDataFile over a folder and keeps only the
 * column names.
 */
#include "engine/data_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>
#include <algorithm>
#include <cstring>

#include "base/file_read.h"
#include "base/text_helpers.h"
#include "project/log_messages.h"

namespace mivo {

namespace {

// Both parsers measure error offsets in the view returned here, so PlaceOf must get that view and
// not the original bytes.
std::string_view WithoutBom(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

// Where `offset` of `text` stands, counted from 1 as an editor shows it: lines end at LF, CR
// LF or CR; columns count characters, not the bytes of UTF-8.
std::string PlaceOf(std::string_view text, std::size_t offset)
{
    std::size_t row = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const char c = text[i];
        // The CR of a CR LF pair moves neither counter; its LF starts the row. In "a\r\nb", offset
        // 3 is therefore row 2, column 1.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++row;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

void AddRecord(TDataTable& table, std::vector<std::string>& record, bool& haveHeader)
{
    if (!haveHeader) {
        table.columns = std::move(record);
        haveHeader = true;
    } else {
        // Fits the record to the header: with three columns, a record of two fields gains an empty
        // third and one of five loses its last two.
        record.resize(table.columns.size());
        table.rows.push_back(std::move(record));
    }
    record.clear();
}

std::string JsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::Double:
        return value.toVariant().toString().toStdString();
    case QJsonValue::String:
        return value.toString().toStdString();
    // Null ends here as an empty text; arrays and objects do not arrive, as ParseJsonRows refuses
    // them first.
    default:
        return {};
    }
}

} // namespace

int TDataTable::ColumnOf(std::string_view name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (SameTextNoCase(columns[i], name))
            return static_cast<int>(i);
    return -1;
}

bool ParseDelimitedText(std::string_view whole, char separator, TDataTable& table,
                        std::string& error)
{
    table = {};
    const std::string_view text = WithoutBom(whole);
    std::vector<std::string> record;
    std::string field;
    bool haveHeader = false;
    bool lineHasContent = false;  // an empty line is no record
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        // A quote opens quoting only at the start of a field, so ab"c keeps its quote; text after
        // the closing quote joins the same field, and "a"b reads as ab.
        if (c == '"' && field.empty()) {
            const std::size_t start = i;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == '"') {
                    // A doubled quote stands for one quote and does not close the field: "a""b"
                    // gives a"b.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field.push_back(text[i++]);
            }
            if (!closed) {
                error = "the quoted field at " + PlaceOf(text, start) + " is never closed";
                table = {};
                return false;
            }
            // Set even for an empty quoted field: a line holding only "" is a record with one
            // empty text, not an empty line.
            lineHasContent = true;
            continue;
        }
        if (c == separator) {
            record.push_back(std::move(field));
            field.clear();
            lineHasContent = true;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            if (lineHasContent || !field.empty()) {
                record.push_back(std::move(field));
                field.clear();
                AddRecord(table, record, haveHeader);
            }
            lineHasContent = false;
            continue;
        }
        field.push_back(c);
        ++i;
    }
    // Stores a last record that has no line end after it; wholly empty input leaves no columns and
    // still returns true.
    if (lineHasContent || !field.empty()) {
        record.push_back(std::move(field));
        AddRecord(table, record, haveHeader);
    }
    return true;
}

bool ParseJsonRows(std::string_view text, TDataTable& table, std::string& error)
{
    table = {};
    const std::string_view body = WithoutBom(text);
    QJsonParseError parseError{};
    // fromRawData does not copy, so the bytes behind `text` must stay valid until fromJson
    // returns.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseError.errorString().toStdString() + " at " +
                PlaceOf(body, static_cast<std::size_t>(std::max(0, parseError.offset)));
        return false;
    }
    if (!document.isArray()) {
        error = "the file is not an array of objects";
        return false;
    }
    const QJsonArray array = document.array();
    std::vector<QJsonObject> objects;
    objects.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype k = 0; k < array.size(); ++k) {
        if (!array[k].isObject()) {
            error = "item " + std::to_string(k + 1) + " is not an object";
            return false;
        }
        objects.push_back(array[k].toObject());
        for (auto it = objects.back().begin(); it != objects.back().end(); ++it) {
            if (it.value().isArray() || it.value().isObject()) {
                error = "item " + std::to_string(k + 1) + ": the value of \"" +
                        it.key().toStdString() + "\" is not a text, number or boolean";
                return false;
            }
            // ColumnOf ignores case, so "Name" in one item and "name" in the next share one
            // column, spelled as first met.
            const std::string key = it.key().toStdString();
            if (table.ColumnOf(key) < 0)
                table.columns.push_back(key);
        }
    }
    // Row widths need the complete column list: the items {"a":1} and {"b":2} give the rows "1",""
    // and "","2". The first pass added a column for each key, so ColumnOf cannot return -1 here.
    for (const QJsonObject& object : objects) {
        std::vector<std::string> row(table.columns.size());
        for (auto it = object.begin(); it != object.end(); ++it)
            row[static_cast<std::size_t>(table.ColumnOf(it.key().toStdString()))] =
                JsonText(it.value());
        table.rows.push_back(std::move(row));
    }
    return true;
}

std::vector<std::string> DataColumnsInFolder(const std::string& folder)
{
    // The editor asks at every check: a folder of many or large files must stay quick.
    constexpr qint64 MostBytes = 4 * 1024 * 1024;
    constexpr int MostFiles = 64;
    std::vector<std::string> names;
    // QDir would take an empty path as the current directory.
    if (folder.empty())
        return names;
    const QFileInfoList files = QDir(QString::fromStdString(folder))
                                    .entryInfoList({"*.csv", "*.tsv", "*.json"},
                                                   QDir::Files | QDir::Readable, QDir::Name);
    int read = 0;
    for (const QFileInfo& file : files) {
        // An oversized file short-circuits the test and does not use up the limit of 64; a smaller
        // file that then fails to parse does.
        if (file.size() > MostBytes || ++read > MostFiles)
            continue;
        TDataTable table;
        std::string error;
        if (!ReadDataFile(file.absoluteFilePath().toStdString(), table, error))
            continue;
        for (std::string& column : table.columns)
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& n) { return SameTextNoCase(n, column); }))
                names.push_back(std::move(column));
    }
    return names;
}

bool ReadDataFile(const std::string& path, TDataTable& table, std::string& error)
{
    table = {};
    // rfind gives npos for a path without a dot; min turns that into the path's length, so substr
    // yields an empty extension, refused below, instead of throwing.
    const std::string extension = LowerCase(path.substr(std::min(path.size(), path.rfind('.'))));
    if (extension != ".csv" && extension != ".tsv" && extension != ".json") {
        error = MessageText(TMessage::DataFileKind, {path});
        return false;
    }
    std::string bytes;
    if (const int code = ReadWholeFile(path, bytes); code != 0) {
        error = MessageText(TMessage::DataFileMissing, {path, std::strerror(code)});
        return false;
    }
    std::string where;
    const bool ok = extension == ".json" ? ParseJsonRows(bytes, table, where)
                                         : ParseDelimitedText(bytes, extension == ".csv" ? ',' : '\t',
                                                              table, where);
    if (!ok)
        error = MessageText(TMessage::DataFileUnreadable, {path, where});
    return ok;
}

} // namespace mivo
