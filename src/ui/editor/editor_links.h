// What the editor window takes from the window that opens it. The main window hands in its
// project and its actions; the editor started alone hands in a project without a file and only
// Help and About, and the commands without an action stay disabled.
#pragma once

#include <functional>
#include <string>

#include "project/project.h"

class QAction;

namespace mivo {

struct TEditorLinks {
    // The open project, read live (file name, title, source folder, mask, recursion); null
    // counts as a project without a file name.
    const Project* project = nullptr;
    std::string SettingsFile;
    // Where the text templates (".txtDOT") live.
    std::string TemplatesFolder;
    // The main window's actions; null when there is none.
    QAction* actApplicationSettings = nullptr;
    QAction* actFileProperties = nullptr;
    QAction* actHelpContents = nullptr;
    QAction* actHelpAbout = nullptr;
    // Opens the served page made from the given file in the browser; empty without a main
    // window to serve it.
    std::function<void(const std::string& file)> previewInBrowser;
};

} // namespace mivo
