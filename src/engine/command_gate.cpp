/*
 * Puts a check before a project opens a target or starts a command. MayHandToDesktop or the host
 * gives the answer: a yes passes silently, a no adds one line to the state's log and returns
 * false, leaving the caller to skip the action. OpenableFolders builds the kind of list
 * MayOpenTarget takes.
 */
#include "engine/command_gate.h"

#include "base/paths.h"
#include "base/shell_services.h"
#include "base/text_helpers.h"
#include "engine/run_host.h"
#include "project/log_messages.h"
#include "project/project_state.h"

namespace mivo {

std::vector<std::string> OpenableFolders(const TProjectState& state,
                                         std::string_view projectFolder)
{
    const std::string project = WithBackslash(std::string(projectFolder));
    const std::string& dest = state.project.DestDir;
    std::vector<std::string> folders{project};
    // An empty DestDir adds nothing; a relative one is joined without a separator, so `project`
    // must already end in one: "/p/" and "out" give "/p/out".
    if (!dest.empty())
        folders.push_back(dest.front() == '/' ? dest : project + dest);
    return folders;
}

std::string RefusedTargetMessage(const std::string& command)
{
    return MessageText(TMessage::RefusedTarget, {command});
}

std::string UntrustedMessage(const std::string& command)
{
    return MessageText(TMessage::Untrusted, {command});
}

bool MayOpenTarget(TProjectState& state, const std::string& command, const std::string& target,
                   const std::vector<std::string>& folders)
{
    if (MayHandToDesktop(target, folders))
        return true;
    state.AddLog(RefusedTargetMessage(command));
    return false;
}

bool MayStartCommand(TRunHost& host, TProjectState& state, const std::string& command)
{
    if (host.MayStart(command))
        return true;
    state.AddLog(UntrustedMessage(command));
    return false;
}

} // namespace mivo
