// The windowed program: the main window until it closes, or the editor window alone. The
// application object exists.
#pragma once

#include <string>
#include <vector>

namespace mivo {

class TShellServices;

// `files`: the command line's files; the first is loaded at the first showing.
int RunMainWindow(const std::vector<std::string>& files);

// The editor alone: fixes the program's folders as the main window would, opens `path` (made
// absolute) in an editor window without a project and returns 0 once the window has closed.
// Help and About work there as in the main window; `shell` opens the help and the About
// dialog's addresses (null: the desktop's).
int RunTextEditorAlone(const std::string& path, TShellServices* shell = nullptr);

} // namespace mivo
