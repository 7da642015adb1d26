// The gate between a project and the world: every program a run starts for a project and
// everything it hands to the desktop passes here first, and each refusal is a log line (an
// error) that says what was refused and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class TProjectState;
class TRunHost;

// The folders whose files a project may hand to the desktop: the project's own folder and its
// destination root (a relative DestDir taken in the project folder).
std::vector<std::string> OpenableFolders(const TProjectState& state,
                                         std::string_view projectFolder);

// True when `target` may be handed to the desktop (MayHandToDesktop with `folders`); otherwise
// the refusal of `command` is logged.
bool MayOpenTarget(TProjectState& state, const std::string& command, const std::string& target,
                   const std::vector<std::string>& folders);

// True when the host lets the project start `command` (TRunHost::MayStart); otherwise the
// refusal is logged with the ways to allow it.
bool MayStartCommand(TRunHost& host, TProjectState& state, const std::string& command);

// The log lines of both refusals, as the log and the tests have them.
std::string RefusedTargetMessage(const std::string& command);
std::string UntrustedMessage(const std::string& command);

} // namespace mivo
