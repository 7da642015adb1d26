/*
 * Brackets a run of the program: the opening half prepares the state in a fixed order, and the
 * closing half saves the project first and the settings second. A project save that returns false
 * does not stop the settings from being written.
 */
#include "project/session.h"

#include "project/caption.h"
#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/settings.h"

namespace mivo {

TStringList StartSession(TProjectState& state)
{
    // Folders and settings first: the reset takes its defaults from them.
    FixFolders(state);
    TStringList outputExtensions = ReadSettings(state);
    state.FirstShow = true;
    state.Unattended = false;
    state.StopRequested = false;
    state.Reset();
    return outputExtensions;
}

TSessionClosed CloseSession(TProjectState& state, bool saveProject,
                            const TStringList& outputExtensions,
                            const std::string& typedExtension)
{
    // Both flags start true, so a project save that was skipped counts as no failure.
    TSessionClosed closed;
    if (saveProject && !state.project.FileName.empty())
        closed.projectSaved = SaveProject(state, state.project.FileName);
    try {
        WriteSettings(state, outputExtensions, typedExtension);
    } catch (const TIniIoError& error) {
        state.View().ShowWarning(MessageCaption, error.what());
        closed.settingsSaved = false;
    }
    return closed;
}

} // namespace mivo
