// The run's host: everything the engine needs from the window, and nothing more.
//
// An interface because the same run works under three hosts: the main window (widgets), the
// unattended command line without a display (prints the log, answers prompts from the command
// line), and tests (scripted answers). Every method has a harmless default.
#pragma once

#include <cstdint>
#include <string>

#include "base/clock.h"
#include "base/shell_services.h"

namespace mivo {

enum class TProgressBar { Main, Boil };  // pbar, pbarBoil
enum class TAskResult { Yes, No, Cancel };
// The plate commands that reach beyond the run's own variables.
enum class TPlateAction { SetTag, Run, Shell };

class TRunHost {
public:
    // `shell` is how OpenDocument and RunShellVerb reach the desktop; it must outlive the host.
    // Without one nothing is opened and both report failure.
    explicit TRunHost(TShellServices* shell = nullptr) : shell_(shell) {}
    virtual ~TRunHost() = default;

    virtual void SetProgressMaximum(TProgressBar /*bar*/, int /*maximum*/) {}
    virtual void SetProgressPosition(TProgressBar /*bar*/, int /*position*/) {}
    virtual void SetProgressVisible(TProgressBar /*bar*/, bool /*visible*/) {}
    virtual void SetStatusText(const std::string& /*text*/) {}
    // Into (true) and out of (false) running state: Go, Stop and the editing controls.
    virtual void SetRunning(bool /*running*/) {}
    virtual void SetUpdateTimerActive(bool /*active*/) {}
    // actExeStop enabled, actExeGo disabled (true), or the reverse.
    virtual void SetStopEnabled(bool /*enabled*/) {}

    virtual void ShowWarning(const std::string& /*title*/, const std::string& /*text*/) {}
    virtual TAskResult Ask(const std::string& /*question*/) { return TAskResult::No; }
    // The input box: true and the answer when confirmed with OK.
    virtual bool InputBox(const std::string& /*caption*/, const std::string& /*prompt*/,
                          std::string& /*answer*/) { return false; }
    // The file-open dialog dlgImport. `path` comes in as the folder to start in (the project
    // folder); true and the chosen path when a file was chosen.
    virtual bool PromptFile(const std::string& /*title*/, const std::string& /*filter*/,
                            std::string& /*path*/) { return false; }
    virtual bool OpenDocument(const std::string& path)
    {
        return shell_ && shell_->OpenDocument(path);
    }
    virtual bool RunShellVerb(const std::string& verb, const std::string& file)
    {
        return shell_ && shell_->RunShellVerb(verb, file);
    }
    // Asked before the project starts a program (RUN) or hands something to the desktop
    // (SHELL, #SHELL=); `command` names it as the project wrote it, tags expanded and names
    // resolved ("RUN=/bin/sh|job.sh"). Only a project the user trusts may do either, so
    // nothing is started unless a host says yes.
    virtual bool MayStart(const std::string& /*command*/) { return false; }
    // A plate's SETTAG, RUN or SHELL, well formed and its tags expanded (`value` is what
    // follows the "="), before it does anything: false when this host keeps it from acting
    // and has said so itself (a dry run logs the program it would run; the preview notes all
    // three).
    virtual bool WillAct(TPlateAction /*action*/, const std::string& /*value*/) { return true; }

    // The run read `path` (an include, an include-ext file, a plate's template) or looked for
    // it and found nothing: a watch watches it for the next run.
    virtual void FileRead(const std::string& /*path*/) {}
    // Unattended end of a run: close the main window.
    virtual void CloseMainWindow() {}

    // Lets pending events run, at most about every 20 ms, so calling it per line costs nothing.
    void LetEventsRun()
    {
        // Asked many times per file: the coarse clock is exact enough for a 20 ms throttle.
        const std::int64_t now = CoarseMonotonicNanoseconds();
        if (now - lastPump_ >= kPumpInterval) {
            lastPump_ = now;
            ProcessEvents();
        }
    }

protected:
    // Runs pending events now (the window host calls QCoreApplication::processEvents).
    virtual void ProcessEvents() {}

private:
    static constexpr std::int64_t kPumpInterval = 20'000'000;  // nanoseconds

    TShellServices* shell_;
    std::int64_t lastPump_ = -kPumpInterval;  // the first call always pumps
};

} // namespace mivo
