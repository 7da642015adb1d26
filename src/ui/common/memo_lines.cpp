/*
 * Converts between the text of a multi-line box, Qt string lists and the standard string lists
 * used outside the user interface. Reading and filling a box both treat the line feed as a
 * separator, whereas LinesWithBreaks() ends every line with one.
 */
#include "ui/common/memo_lines.h"

#include <QPlainTextEdit>

namespace mivo {

QStringList MemoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty string would give one empty line rather than none.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final break leaves an empty last piece: "a\n" splits into "a" and "", and the second goes.
    // Just one is removed, so "a\n\n" still yields "a" and an empty line.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList ToQLines(const TStringList& lines)
{
    QStringList list;
    list.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

TStringList ToStdLines(const QStringList& lines)
{
    TStringList list;
    list.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        list.push_back(line.toStdString());
    return list;
}

QString LinesWithBreaks(const QStringList& lines)
{
    // Unlike join(), this also closes the last line: "a" and "b" become "a\nb\n", and an empty
    // list stays an empty string.
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace mivo
