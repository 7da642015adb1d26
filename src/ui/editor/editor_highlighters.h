// The editor's six highlighters by their stored numbers: 0 batch files, 1 CSS, 2 HTML,
// 3 INI files, 4 JavaScript, 5 TeX. The numbers are what the settings file remembers per
// extension; any other number means no highlighter.
#pragma once

#include <QColor>
#include <QFont>

class QObject;
class QPalette;
class QsciLexer;

namespace mivo {

inline constexpr int HighlighterCount = 6;

// A new lexer for `number` drawn in `font`, owned by `parent`; null for any number outside
// 0 to 5.
QsciLexer* NewHighlighter(int number, const QFont& font, QObject* parent);

// The styles a highlighter draws: those the lexer describes, from 0 to 127.
bool IsHighlighterStyle(const QsciLexer& lexer, int style);

// A style's colours as the highlighter's own set has them, made for a light paper.
struct THighlighterColours {
    QColor text;
    QColor paper;  // invalid: the editor's paper
};
THighlighterColours LightColours(const QsciLexer& lexer, int style);

// Gives every style the light or the dark set of colours, chosen by the editor's paper (the
// palette's Base). Plain text takes the palette's Text; the light set is the highlighter's
// own, the dark set its light counterpart (see ReadableOn), and each style's text reads on
// its paper at ReadableContrast.
void ColourHighlighter(QsciLexer& lexer, const QPalette& palette);

} // namespace mivo
