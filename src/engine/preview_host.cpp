/*
 * Answers what an expansion asks of its host without carrying it out: each warning, question,
 * prompt or action goes to AddNote, and requests get No, false or an empty text back. Nothing here
 * waits for a user. The time budget becomes a fixed deadline at construction, and ProcessEvents
 * raises the caller's stop flag once it has passed.
 */
#include "engine/preview_host.h"

#include "base/clock.h"

namespace mivo {

// Widened to 64 bits before multiplying: 3000 ms is 3,000,000,000 ns, too much for a 32-bit int. A
// budget of zero or less gives deadline 0, no limit.
TPreviewHost::TPreviewHost(bool& stopRequested, int budgetMs)
    : TRunHost(nullptr),
      stopRequested_(stopRequested),
      deadline_(budgetMs > 0 ? MonotonicNanoseconds() + std::int64_t{budgetMs} * 1'000'000 : 0)
{
}

void TPreviewHost::ProcessEvents()
{
    // outOfTime_ latches: if the flag is cleared later, it is not raised again.
    if (deadline_ != 0 && !outOfTime_ && MonotonicNanoseconds() >= deadline_) {
        outOfTime_ = true;
        stopRequested_ = true;
    }
}

void TPreviewHost::ShowWarning(const std::string& title, const std::string& text)
{
    AddNote(title + ": " + text);
}

TAskResult TPreviewHost::Ask(const std::string& question)
{
    AddNote("Question not asked, answered No: " + question);
    return TAskResult::No;
}

bool TPreviewHost::InputBox(const std::string& /*caption*/, const std::string& prompt,
                            std::string& answer)
{
    AddNote("Prompt [" + prompt + "] answered empty");
    // Text the caller passed in must not remain as an answer.
    answer.clear();
    return false;
}

bool TPreviewHost::PromptFile(const std::string& /*title*/, const std::string& /*filter*/,
                              std::string& path)
{
    AddNote("File prompt answered empty");
    path.clear();
    return false;
}

bool TPreviewHost::WillAct(TPlateAction action, const std::string& value)
{
    switch (action) {
    case TPlateAction::SetTag:
        AddNote("SETTAG not applied: [" + value + "]");
        break;
    case TPlateAction::Run:
        AddNote("RUN not run: [" + value + "]");
        break;
    case TPlateAction::Shell: {
        TStringList parts;
        SplitText(parts, value, '|');
        RunShellVerb(parts[0], parts[1]);
        break;
    }
    }
    return false;
}

bool TPreviewHost::OpenDocument(const std::string& path)
{
    AddNote("SHELL not run: [" + path + "] would be opened");
    return false;
}

bool TPreviewHost::RunShellVerb(const std::string& verb, const std::string& file)
{
    AddNote("SHELL not run: verb [" + verb + "] on [" + file + "]");
    return false;
}

} // namespace mivo
