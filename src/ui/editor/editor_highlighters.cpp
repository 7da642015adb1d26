#include "ui/editor/editor_highlighters.h"

#include "ui/editor/qsci.h"


namespace mivo {

namespace {

QsciLexer* NewLexer(int number, QObject* parent)
{
    switch (number) {
    case 0: return new QsciLexerBatch(parent);
    case 1: return new QsciLexerCSS(parent);
    case 2: return new QsciLexerHTML(parent);
    case 3: return new QsciLexerProperties(parent);
    case 4: return new QsciLexerJavaScript(parent);
    case 5: return new QsciLexerTeX(parent);
    default: return nullptr;
    }
}

} // namespace

QsciLexer* NewHighlighter(int number, const QFont& font, QObject* parent)
{
    QsciLexer* lexer = NewLexer(number, parent);
    if (!lexer)
        return nullptr;
    // One face and size for every style: a highlighter changes colours, never the layout.
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    lexer->setObjectName(QStringLiteral("SynHighlighter") + QString::number(number));
    return lexer;
}

} // namespace mivo
