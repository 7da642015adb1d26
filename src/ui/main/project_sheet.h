// The project sheet: a one-page HTML summary of a project (properties, settings, notes and
// the log of the last run), written for reading in a browser and never read back.
#pragma once

#include <string>
#include <string_view>

#include "base/text_helpers.h"
#include "engine/project_commands.h"
#include "project/project.h"

class QWidget;

namespace mivo {

class TProjectState;
class TShellServices;

// The sheet, every line (the last one included) ended by LF. Every inserted value is
// HTML-escaped, and the e-mail and the website become links only when they are a plain
// address (for the website an http or https one): a project file from someone else must not
// put script into a page the user opens in a browser. What the project's files ask to start
// or open (`commands`, ListProjectCommands) has a section of its own when there is any, so a
// reader sees it before trusting the project.
std::string ProjectSheet(const Project& project, const TStringList& notes,
                         const TStringList& lastRun,
                         const std::vector<TProjectCommand>& commands = {});

// & < > " as character references; everything else as it is.
std::string HtmlEscaped(std::string_view text);

// An address a mailto link may carry: local part "@" domain, nothing else.
bool IsPlainEMail(std::string_view text);
// An http or https address with a host and no blank, quote or angle bracket.
bool IsPlainWebAddress(std::string_view text);

// actFileExportExecute: for a titled project, asks for a file ("Export File Sheet"), writes
// the sheet of state.project as it stands in memory, with the notes of the project file and
// the last-run log and what the project's files ask to start or open, and offers to open it in the browser (through `shell`). A file that cannot
// be read or written is reported through Dialogs().Message and nothing is asked.
void ExportProjectSheet(QWidget* parent, TProjectState& state, TShellServices& shell);

} // namespace mivo
