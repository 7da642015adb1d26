// The host of a dry run: the real host for everything a user sees (progress, prompts, warnings),
// but nothing is opened and no shell verb is run; each is logged as what would have happened.
#pragma once

#include <string>

#include "engine/run_host.h"

namespace mivo {

class TProjectState;

class TDryRunHost : public TRunHost {
public:
    // Both references are borrowed and must outlive this object; PreviewRun keeps it on the stack
    // for a single run.
    TDryRunHost(TRunHost& host, TProjectState& state) : host_(host), state_(state) {}

    void SetProgressMaximum(TProgressBar bar, int maximum) override
    {
        host_.SetProgressMaximum(bar, maximum);
    }
    void SetProgressPosition(TProgressBar bar, int position) override
    {
        host_.SetProgressPosition(bar, position);
    }
    void SetProgressVisible(TProgressBar bar, bool visible) override
    {
        host_.SetProgressVisible(bar, visible);
    }
    void SetStatusText(const std::string& text) override { host_.SetStatusText(text); }
    void SetRunning(bool running) override { host_.SetRunning(running); }
    void SetUpdateTimerActive(bool active) override { host_.SetUpdateTimerActive(active); }
    void SetStopEnabled(bool enabled) override { host_.SetStopEnabled(enabled); }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        host_.ShowWarning(title, text);
    }
    TAskResult Ask(const std::string& question) override { return host_.Ask(question); }
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& answer) override
    {
        return host_.InputBox(caption, prompt, answer);
    }
    bool PromptFile(const std::string& title, const std::string& filter,
                    std::string& path) override
    {
        return host_.PromptFile(title, filter, path);
    }
    void CloseMainWindow() override { host_.CloseMainWindow(); }
    // Nothing is started here, only logged: the dry run lists what a project would start,
    // trusted or not.
    bool MayStart(const std::string& /*command*/) override { return true; }
    // RUN only logs "would run " and the command; a SETTAG goes to the run's scratch copy of
    // the project file.
    bool WillAct(TPlateAction action, const std::string& value) override;

    bool OpenDocument(const std::string& path) override;
    bool RunShellVerb(const std::string& verb, const std::string& file) override;

protected:
    // Goes through the wrapped host's public LetEventsRun, so events are still handled between
    // lines and a Stop can set StopRequested while the dry run works.
    void ProcessEvents() override { host_.LetEventsRun(); }

private:
    TRunHost& host_;
    // Used here only for AddLog; the "would ..." lines thus land in the same log as the run's own
    // messages.
    TProjectState& state_;
};

} // namespace mivo
