// The editor component's colours from its palette: the paper, plain text, caret, margins,
// selection and the highlighter's set, chosen again whenever the palette changes (the
// desktop switching between a light and a dark theme). Without this the component keeps the
// black text and light margins it starts with, whatever the theme.
#pragma once

class QsciScintilla;

namespace mivo {

// Colours the editor and its highlighter (when it has one) now.
void ColourEditor(QsciScintilla& editor);
// Colours the editor now and after every change of its palette.
void KeepEditorColours(QsciScintilla* editor);

} // namespace mivo
