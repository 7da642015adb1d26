// The two ways into the editor window: from the main window's Text Editor command, and from
// the command line for one file of an editor type.
#pragma once

#include <string>

#include "engine/file_selection.h"  // IsEditorFile
#include "ui/editor/editor_links.h"

class QWidget;

namespace mivo {

// The main window's Text Editor command: a new, untitled editor window owned by `owner`,
// shown modally; returns when it has closed and is gone.
void ExecTextEditor(QWidget* owner, const TEditorLinks& links);

// The editor alone: fixes the program's folders as the main window would, opens `path`
// (made absolute) in an editor window without a project and returns 0 once the window has
// closed. Creates the application object when there is none yet.
int RunTextEditorAlone(int& argc, char** argv, const std::string& path);

} // namespace mivo
