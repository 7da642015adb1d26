// The lines of a multi-line box, as a list: what a stored numbered list or a text file holds.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "base/text_helpers.h"

class QPlainTextEdit;

namespace mivo {

// The box's real lines, whatever its soft wrapping shows: none for an empty box, and a line
// break at the very end starts no further line.
QStringList MemoLines(const QPlainTextEdit* memo);
// Replaces the box's text by the lines, one per line.
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);

QStringList ToQLines(const TStringList& lines);
TStringList ToStdLines(const QStringList& lines);

// The lines each followed by a line break: how a row of the tag list shows a tag's content.
QString LinesWithBreaks(const QStringList& lines);

} // namespace mivo
