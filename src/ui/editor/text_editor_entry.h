// The main window's way into the editor window, and which files are the editor's (the editor
// alone, for one such file of the command line, is ui/main/start_window.h's).
#pragma once

#include <string>

#include "engine/file_selection.h"  // IsEditorFile
#include "ui/editor/editor_links.h"

class QWidget;

namespace mivo {

// The main window's Text Editor command: a new, untitled editor window owned by `owner`,
// shown modally; returns when it has closed and is gone.
void ExecTextEditor(QWidget* owner, const TEditorLinks& links);

} // namespace mivo
