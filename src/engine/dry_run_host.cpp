/*
 * Turns both shell actions into log lines and reports success, so callers go on as if the action
 * had worked.
 */
#include "engine/dry_run_host.h"

#include "project/project_state.h"

namespace mivo {

bool TDryRunHost::OpenDocument(const std::string& path)
{
    state_.AddLog("would open [" + path + "]");
    return true;
}

bool TDryRunHost::RunShellVerb(const std::string& verb, const std::string& file)
{
    state_.AddLog("would run shell verb \"" + verb + "\" on [" + file + "]");
    return true;
}

} // namespace mivo
