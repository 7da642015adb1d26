// One session of the program, the same for the main window and the unattended run. Its start
// fixes the program's folders, reads the settings, lowers the run flags and resets the
// project; its close saves the project when asked to and then the settings.
#pragma once

#include <string>

#include "base/text_helpers.h"
#include "project/project_state.h"

namespace mivo {

// Returns the history of template output extensions for the output-extension list. An
// unreadable settings file leaves the defaults and is reported through state.View(). The
// reset at its end shows the project through state.View(), so plug the view in first.
TStringList StartSession(TProjectState& state);

struct TSessionClosed {
    bool projectSaved = true;   // false: the save that was asked for failed
    bool settingsSaved = true;  // false: the settings file could not be written
};

// `saveProject` saves a titled project to its file (an untitled one is never saved here:
// its changes are lost, as closing without a file name always did). Then the settings and
// the output-extension history: `outputExtensions` plus `typedExtension` when it is new.
// Every failure is reported through state.View().ShowWarning.
TSessionClosed CloseSession(TProjectState& state, bool saveProject,
                            const TStringList& outputExtensions,
                            const std::string& typedExtension);

} // namespace mivo
