// The host of a preview: the editor shows what a run would write without anything a run would
// do to the world. Every question is answered empty and every program, document or shell verb
// stays unstarted; each of them becomes a note instead, so the preview can say what it left out.
#pragma once

#include <cstdint>
#include <string>

#include "base/text_helpers.h"
#include "engine/run_host.h"

namespace mivo {

class TPreviewHost : public TRunHost {
public:
    // No shell services: nothing can be opened, whatever a caller asks for. With a budget (in
    // milliseconds, 0 for none) the expansion is asked to stop, through `stopRequested`, once
    // it has run that long: a preview runs on the window's thread and must not hold it, even
    // for an include that keeps including itself.
    explicit TPreviewHost(bool& stopRequested, int budgetMs = 0);

    // True once the budget ran out.
    bool OutOfTime() const { return outOfTime_; }

    const TStringList& Notes() const { return notes_; }
    void AddNote(std::string note)
    {
        if (!muted_)
            notes_.push_back(std::move(note));
    }
    // While muted, nothing is noted (the steps that only lead up to what is previewed).
    void SetMuted(bool muted) { muted_ = muted; }

    void ShowWarning(const std::string& title, const std::string& text) override;
    TAskResult Ask(const std::string& question) override;
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& answer) override;
    bool PromptFile(const std::string& title, const std::string& filter,
                    std::string& path) override;
    // Every request becomes a note, trusted project or not.
    bool MayStart(const std::string& /*command*/) override { return true; }
    bool WillAct(TPlateAction action, const std::string& value) override;
    bool OpenDocument(const std::string& path) override;
    bool RunShellVerb(const std::string& verb, const std::string& file) override;

protected:
    void ProcessEvents() override;

private:
    bool& stopRequested_;
    const std::int64_t deadline_;  // monotonic nanoseconds; 0 for none
    bool outOfTime_ = false;
    TStringList notes_;
    bool muted_ = false;
};

} // namespace mivo
