// The editor component's text as bytes. QScintilla's own QString accessors would turn bytes that
// are not valid UTF-8 (a scrambled selection) into replacement characters, and its line list
// into one string; these work on the document's bytes directly.
#pragma once

#include <string>
#include <string_view>

#include "base/text_helpers.h"

class QsciScintilla;

namespace mivo {

// The bytes of the main selection; empty when nothing is selected.
std::string SelectedBytes(const QsciScintilla& editor);

// Replaces the main selection by `text` (any bytes, NUL included); with nothing selected the
// text goes in at the caret. The caret ends after the text, with nothing selected.
void ReplaceSelectionBytes(QsciScintilla& editor, std::string_view text);

// The editor's lines without their line ends; a text that ends in a line break has an empty
// last line. An empty text has no lines.
TStringList EditorLines(const QsciScintilla& editor);

// Replaces the whole text by `lines`, joined with the editor's line end, and starts a fresh
// undo history as a loaded file does. The caret goes to the start.
void SetEditorLines(QsciScintilla& editor, const TStringList& lines);

} // namespace mivo
