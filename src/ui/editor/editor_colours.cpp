#include "ui/editor/editor_colours.h"

#include <QEvent>
#include <QObject>
#include <QPalette>

#include "ui/common/colour_contrast.h"
#include "ui/editor/editor_highlighters.h"
#include "ui/editor/qsci.h"

namespace mivo {

namespace {

class TEditorColours : public QObject {
public:
    explicit TEditorColours(QsciScintilla* editor) : QObject(editor), editor_(editor)
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == editor_ && event->type() == QEvent::PaletteChange)
            ColourEditor(*editor_);
        return false;
    }

private:
    QsciScintilla* editor_;
};

} // namespace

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
    if (QsciLexer* lexer = editor.lexer())
        ColourHighlighter(*lexer, palette);
}

void KeepEditorColours(QsciScintilla* editor)
{
    new TEditorColours(editor);
    ColourEditor(*editor);
}

} // namespace mivo
