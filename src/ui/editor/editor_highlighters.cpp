#include "ui/editor/editor_highlighters.h"

#include <QPalette>
#include <algorithm>

#include "ui/common/colour_contrast.h"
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

// defaultColor() and defaultPaper() keep the colours a lexer was written with (its plain paper
// follows setDefaultPaper); colour() and paper() return what it was given since.
QColor OwnPaper(const QsciLexer& lexer, int style)
{
    // Style 0 is each lexer's plain text, on the paper the lexer takes from the palette.
    const QColor paper = lexer.defaultPaper(style);
    return paper == lexer.defaultPaper(0) ? QColor() : paper;
}

// A paper of the highlighter's own (a tint behind a script or a CDATA section) turned dark:
// its lightness mirrored, and never lighter than a dim tint of its hue, so light text reads
// on it. Whole steps of 0 to 255, as the component keeps it.
QColor DarkPaper(const QColor& light)
{
    const QColor hsl = light.toHsl();
    const float lightness = std::min(1.0f - hsl.lightnessF(), 0.2f);
    const QColor dark = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
    return QColor(dark.red(), dark.green(), dark.blue());
}

} // namespace

bool IsHighlighterStyle(const QsciLexer& lexer, int style)
{
    return style >= 0 && style < 128 && !lexer.description(style).isEmpty();
}

THighlighterColours LightColours(const QsciLexer& lexer, int style)
{
    return {lexer.defaultColor(style), OwnPaper(lexer, style)};
}

void ColourHighlighter(QsciLexer& lexer, const QPalette& palette)
{
    const QColor editorPaper = palette.color(QPalette::Base);
    const QColor plain = palette.color(QPalette::Text);
    const bool dark = IsDarkPaper(editorPaper);
    const QColor plainLight = lexer.defaultColor(0);
    lexer.setDefaultColor(plain);
    lexer.setDefaultPaper(editorPaper);
    for (int style = 0; style < 128; ++style) {
        if (!IsHighlighterStyle(lexer, style))
            continue;
        const THighlighterColours light = LightColours(lexer, style);
        QColor paper = editorPaper;
        if (light.paper.isValid())
            paper = dark ? DarkPaper(light.paper) : light.paper;
        const QColor text = light.text == plainLight ? plain : light.text;
        lexer.setPaper(paper, style);
        lexer.setColor(ReadableOn(text, paper), style);
    }
}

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
