// What the editor's insert actions and selection transforms need of the editor window. An
// interface so that the actions are tested on a bare editor component without the window.
#pragma once

#include <string>

namespace mivo {

class TInsertTarget {
public:
    virtual ~TInsertTarget() = default;

    // The selected bytes of the editor's text; empty when nothing is selected.
    virtual std::string SelectedText() const = 0;
    // Replaces the selection by `text`, or inserts it at the caret when nothing is selected.
    // Afterwards the caret stands after the text, nothing is selected and the text is modified.
    virtual void ReplaceSelection(const std::string& text) = 0;

    // Full path of the file being edited; empty while the editor is untitled.
    virtual std::string CurrentFile() const = 0;
    // The open project's file name (empty: no project) and its source directory.
    virtual std::string ProjectFileName() const = 0;
    virtual std::string ProjectSourceDir() const = 0;
};

} // namespace mivo
