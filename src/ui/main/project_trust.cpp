#include "ui/main/project_trust.h"

#include "project/ini_store.h"
#include "project/project_state.h"
#include "project/settings.h"

namespace mivo {

std::string TrustQuestion(const std::string& projectFile, const std::string& command,
                          const std::vector<TProjectCommand>& listed)
{
    std::string text = "The project [" + projectFile +
                       "] wants to start a program or hand something to the desktop:\n\n  " +
                       command + "\n";
    if (!listed.empty()) {
        text += "\nIts files ask for:\n";
        for (const TProjectCommand& entry : listed)
            text += "  " + entry.command + "  (" + entry.where + ")\n";
    }
    text += "\nThese run with your rights. Answer Yes only for a project you trust: Yes trusts "
            "this project file, and its commands run now and in later runs until one of them "
            "changes. No starts none of them in this run.";
    return text;
}

bool TProjectTrust::MayStart(const TProjectState& state, const std::string& command,
                             const TAsk& ask, const std::function<void(const std::string&)>& warn)
{
    const std::string& project = state.project.FileName;
    if (answer_ == TAnswer::No)
        return false;
    if (answer_ == TAnswer::None) {
        if (IsTrustedCommand(state.SettingsFile, project, command))
            return true;
        answer_ = ask(TrustQuestion(project, command, ListProjectCommands(state))) ==
                          TAskResult::Yes
                      ? TAnswer::Yes
                      : TAnswer::No;
        if (answer_ == TAnswer::No)
            return false;
    }
    try {
        if (remember_)
            TrustCommands(state.SettingsFile, project, {command});
    } catch (const TIniIoError& error) {
        remember_ = false;
        warn(error.what());
    }
    return true;
}

} // namespace mivo
