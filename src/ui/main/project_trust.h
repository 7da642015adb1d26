// The window's side of a trusted project: a run's first program or desktop request that the
// settings do not already trust asks the user once, listing what the project's files ask for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/project_commands.h"
#include "engine/run_host.h"

class QWidget;

namespace mivo {

class TProjectState;

// Asks the trust question in a question window large enough for its list, with No as the
// button Enter presses: trusting a project is never the answer of a key pressed in passing.
// Escape is No, the close box Cancel.
TAskResult AskTrust(QWidget* parent, const std::string& question);

// The question: the request at hand, then everything the project's files ask for.
std::string TrustQuestion(const std::string& projectFile, const std::string& command,
                          const std::vector<TProjectCommand>& listed);

class TProjectTrust {
public:
    using TAsk = std::function<TAskResult(const std::string& question)>;

    // A new run: nothing answered yet.
    void StartRun()
    {
        answer_ = TAnswer::None;
        remember_ = true;
    }

    // Whether `command` may start. A command the settings trust for this project file starts
    // at once; otherwise the first such request of the run asks (through `ask`), and the
    // answer holds for the rest of the run. After a Yes every command started is remembered,
    // so later runs start it without asking. `warn` reports a settings file that cannot be
    // written, once a run (the commands still start in this run).
    bool MayStart(const TProjectState& state, const std::string& command, const TAsk& ask,
                  const std::function<void(const std::string&)>& warn);

private:
    enum class TAnswer { None, Yes, No };
    TAnswer answer_ = TAnswer::None;
    bool remember_ = true;
};

} // namespace mivo
