// The run's host for the unattended command line: no window. Log lines go to standard output
// as the run goes (at least every pumping of events), warnings to standard error, and prompts are answered from the command
// line (--answer), by the input dialog when there is a display, or else left empty with a log
// line saying so. SIGINT and SIGTERM ask the run to stop.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/run_host.h"
#include "project/log_kind.h"
#include "project/project_state.h"

namespace mivo {

// The prompts of a run on a display. An interface because the program without widgets has
// none: only the windowed program passes its dialogs (app/dialog_prompts.h).
class TConsolePrompts {
public:
    virtual ~TConsolePrompts() = default;
    // False when the prompt was cancelled.
    virtual bool InputBox(const std::string& caption, const std::string& prompt,
                          std::string& answer) = 0;
    // `path` comes in as the proposal and goes out as the choice, empty when cancelled.
    virtual void OpenFileName(const std::string& title, const std::string& filter,
                              std::string& path) = 0;
};

class TConsoleHost : public TRunHost, public TProjectView {
public:
    using TAnswers = std::vector<std::pair<std::string, std::string>>;

    // Prints every line appended to state.lbLog from now on; plugs itself in as the view.
    // `prompts` is null without a display.
    TConsoleHost(TProjectState& state, TAnswers answers, TConsolePrompts* prompts);
    ~TConsoleHost() override;
    TConsoleHost(const TConsoleHost&) = delete;
    TConsoleHost& operator=(const TConsoleHost&) = delete;

    // From now until destruction SIGINT and SIGTERM raise StopRequested (seen at the run's next
    // look at pending events); a second signal ends the program the usual way (sigaction with
    // SA_RESETHAND).
    void CatchStopSignals();

    // Both the run and the project operations warn through here: standard error. A warning
    // is printed once: the settings file that cannot be written fails at the load, the save
    // and the close alike, and saying so once is enough.
    void ShowWarning(const std::string& title, const std::string& text) override;
    TAskResult Ask(const std::string& question) override;
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& answer) override;
    bool PromptFile(const std::string& title, const std::string& filter,
                    std::string& path) override;
    void SetStatusText(const std::string& /*text*/) override {}
    void SetStopEnabled(bool /*enabled*/) override {}

    // Quiet (--quiet): only the log lines that are not routine progress are printed: errors,
    // warnings and the closing line (IsRoutineLogMessage).
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    // Trusted (--trust): the project may start its programs and open things. Without it only
    // the commands a Yes in the window trusted are started; each other one is refused.
    void SetTrusted(bool trusted) { trusted_ = trusted; }
    bool MayStart(const std::string& command) override;

    // Writes out what is still buffered of the log.
    void Flush();

    // The closing line of the output, quiet or not: the errors and warnings among the log
    // lines written since the host was made, as the log views count them, and `extraErrors`
    // found outside the log.
    void PrintProblems(std::size_t extraErrors = 0);
    const TLogProblems& Problems() const { return problems_.Problems(); }

protected:
    void ProcessEvents() override;

private:
    // The value given with --answer for `question`: an exact match first, then one that
    // differs only in letter case.
    const std::string* FindAnswer(const std::string& question) const;

    TLauncherShellServices launcher_;  // SHELL and #SHELL= of a run without a window
    TProjectState& state_;
    TLogProblemCounter problems_;
    TAnswers answers_;
    TConsolePrompts* prompts_;
    int listenerId_ = 0;
    std::vector<std::string> warned_;
    bool catching_ = false;
    bool quiet_ = false;
    bool trusted_ = false;
};

} // namespace mivo
