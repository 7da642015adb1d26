// The editor's six highlighters by their stored numbers: 0 batch files, 1 CSS, 2 HTML,
// 3 INI files, 4 JavaScript, 5 TeX. The numbers are what the settings file remembers per
// extension; any other number means no highlighter.
#pragma once

#include <QFont>

class QObject;
class QsciLexer;

namespace mivo {

inline constexpr int HighlighterCount = 6;

// A new lexer for `number` drawn in `font`, owned by `parent`; null for any number outside
// 0 to 5.
QsciLexer* NewHighlighter(int number, const QFont& font, QObject* parent);

} // namespace mivo
