/*
 * Loads a text file into a list of lines together with its line-end style, and writes such a list
 * back. The bytes are not decoded on either path, and passing the style read to the writer keeps a
 * file's own kind of break.
 */
#include "ui/common/text_file.h"

#include <QFile>
#include <QString>

#include "base/atomic_file.h"

namespace mivo {

bool ReadTextFile(const std::string& path, TTextFile& file, std::string& error)
{
    QFile input(QString::fromStdString(path));
    // Opened without text mode, so carriage returns survive for the detection below. On either
    // failure the caller's file stays unchanged and only the error is set.
    if (!input.open(QIODevice::ReadOnly)) {
        error = "Cannot read " + path + ": " + input.errorString().toStdString();
        return false;
    }
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        error = "Cannot read " + path + ": " + input.errorString().toStdString();
        return false;
    }
    const std::string text = bytes.toStdString();
    file.lines = SplitLines(text);
    file.lineEnd = "\n";
    // The first break decides for the whole file: "a\r\nb\n" gives "\r\n", and writing the lines
    // back with it makes the breaks uniform. The size test covers a lone carriage return as the
    // last byte.
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos && text[end] == '\r')
        file.lineEnd = end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
    return true;
}

bool WriteTextFile(const std::string& path, const TStringList& lines, const std::string& lineEnd,
                   std::string& error)
{
    // The last line gets a break too, so a file that had none at its end gains one; an empty list
    // writes an empty file.
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    std::string reason;
    if (WriteFileAtomically(path, text, &reason, /*sync=*/true))
        return true;
    error = "Cannot write " + path + ": " + reason;
    return false;
}

} // namespace mivo
