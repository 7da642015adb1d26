/*
 * Stands in for the real host where something would be started: each such request becomes a log
 * line. Running a command is then refused with false, while opening and shell verbs return true.
 */
#include "engine/dry_run_host.h"

#include "base/text_helpers.h"
#include "project/log_messages.h"
#include "project/project_state.h"

namespace mivo {

bool TDryRunHost::WillAct(TPlateAction action, const std::string& value)
{
    // Other actions are let through without a log line.
    if (action != TPlateAction::Run)
        return true;
    TStringList parts;
    SplitText(parts, value, '|');
    state_.AddLog(MessageText(TMessage::WouldRun, {Trim(parts[0]), parts[1]}));
    return false;
}

bool TDryRunHost::OpenDocument(const std::string& path)
{
    state_.AddLog(MessageText(TMessage::WouldOpen, {path}));
    return true;
}

bool TDryRunHost::RunShellVerb(const std::string& verb, const std::string& file)
{
    state_.AddLog(MessageText(TMessage::WouldRunShellVerb, {verb, file}));
    return true;
}

} // namespace mivo
