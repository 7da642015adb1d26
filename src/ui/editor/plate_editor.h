// What the plate panel needs of the editor window. An interface so that the panel is tested
// with a bare editor component, without the window.
#pragma once

#include <string>

#include "base/text_helpers.h"

namespace mivo {

class TPlateEditor {
public:
    virtual ~TPlateEditor() = default;

    // The boiler-plate file being edited (the window's CurrentFile); empty while untitled.
    virtual std::string CurrentFile() const = 0;

    // The editor's text as lines, and replacing it by lines.
    virtual TStringList EditorLines() const = 0;
    virtual void SetEditorLines(const TStringList& lines) = 0;
    virtual void SetModified(bool modified) = 0;

    // The window's LoadFile, the showing of pnlBoiler and spltBoiler (the splitter at the
    // panel's right edge) and BuildProjectMenu: the steps of New Boiler Plate File.
    virtual void LoadFile(const std::string& path) = 0;
    // Asked before LoadFile puts another file in the editor: false keeps the modified text
    // (the user closed the question, or the save asked for did not happen).
    virtual bool MayReplaceText() = 0;
    virtual void ShowPlatePanel() = 0;
    virtual void BuildProjectMenu() = 0;
};

} // namespace mivo
