// What the plate panel needs of the editor window beyond the document: the steps of New Boiler
// Plate File that change the window. An interface so that the panel is tested without the
// window.
#pragma once

#include <string>

namespace mivo {

class TPlateHost {
public:
    virtual ~TPlateHost() = default;

    // The window's LoadFile (OpenFile), the showing of pnlBoiler and spltBoiler (the splitter at the
    // panel's right edge) and BuildProjectMenu.
    virtual void OpenFile(const std::string& path) = 0;
    // Asked before LoadFile puts another file in the editor: false keeps the modified text
    // (the user closed the question, or the save asked for did not happen).
    virtual bool MayReplaceText() = 0;
    virtual void ShowPlatePanel() = 0;
    virtual void BuildProjectMenu() = 0;
};

} // namespace mivo
