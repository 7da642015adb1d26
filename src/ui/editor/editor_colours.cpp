/*
 * Applies the colours of the editor widget's own palette to the Scintilla component, part by part.
 * ColourEditor does this once, and KeepEditorColours passes it to FollowPalette as the step to run
 * for the editor.
 */
#include "ui/editor/editor_colours.h"

#include <QPalette>

#include "ui/common/readable_colour.h"
#include "ui/editor/editor_highlighters.h"
#include "ui/editor/qsci.h"

namespace mivo {

void ColourEditor(QsciScintilla& editor)
{
    const QPalette palette = editor.palette();
    const QColor paper = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    editor.setPaper(paper);
    editor.setColor(text);
    editor.setCaretForegroundColor(text);
    editor.setSelectionBackgroundColor(palette.color(QPalette::Highlight));
    editor.setSelectionForegroundColor(palette.color(QPalette::HighlightedText));
    editor.setMarginsBackgroundColor(palette.color(QPalette::Window));
    editor.setMarginsForegroundColor(palette.color(QPalette::WindowText));
    editor.setFoldMarginColors(palette.color(QPalette::Window), palette.color(QPalette::Window));
    editor.setEdgeColor(palette.color(QPalette::Mid));
    // A lexer brings its own colours for each style, which the plain paper and text colours above
    // do not replace, so it is coloured from the same palette.
    if (QsciLexer* lexer = editor.lexer())
        ColourHighlighter(*lexer, palette);
}

void KeepEditorColours(QsciScintilla* editor)
{
    FollowPalette(editor, [editor] { ColourEditor(*editor); });
}

} // namespace mivo
