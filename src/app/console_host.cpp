#include "app/console_host.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <csignal>
#include <signal.h>
#include <cstdio>

#include "base/text_helpers.h"
#include "engine/processing_run.h"
#include "project/log_messages.h"
#include "project/settings.h"

namespace mivo {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int /*signal*/) { stopSignal = 1; }

} // namespace

TConsoleHost::TConsoleHost(TProjectState& state, TAnswers answers, TConsolePrompts* prompts)
    : TRunHost(&launcher_), state_(state), problems_(state.lbLog, /*countExisting=*/false),
      answers_(std::move(answers)), prompts_(prompts)
{
    state_.SetView(this);
    listenerId_ = state_.lbLog.AddListener([this](TLogList::TChange change, std::size_t first) {
        if (change != TLogList::TChange::Appended)
            return;
        for (std::size_t i = first; i < state_.lbLog.Count(); ++i) {
            const std::string_view line = state_.lbLog[i];
            if (quiet_) {
                const std::size_t at = line.find(" : ");
                if (IsRoutineLogMessage(at == std::string_view::npos ? line : line.substr(at + 3)))
                    continue;
            }
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
    });
    // A write per line costs a run a quarter of its time on a terminal or a pipe. The lines go
    // out in blocks instead: when the buffer is full, and at every pumping of events (at most
    // every 20 ms while the run goes on), so that a reader still sees them as the run goes.
    // The buffer must be given: without one the C library keeps its own size (4 KiB on a
    // pipe) whatever size is asked for. It outlives the host, since exit still flushes it.
    static char buffer[1 << 16];
    std::fflush(stdout);
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

TConsoleHost::~TConsoleHost()
{
    Flush();
    state_.lbLog.RemoveListener(listenerId_);
    state_.SetView(nullptr);
    if (catching_) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
    }
}

void TConsoleHost::CatchStopSignals()
{
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that goes away (`| head`) must not end the run half-way: the log then simply
    // stops reaching standard output, and the project file still gets all of it.
    std::signal(SIGPIPE, SIG_IGN);
    catching_ = true;
}

void TConsoleHost::Flush() { std::fflush(stdout); }

void TConsoleHost::PrintProblems(std::size_t extraErrors)
{
    TLogProblems problems = problems_.Problems();
    problems.errors += extraErrors;
    std::printf("%s\n", ProblemsText(problems).c_str());
    Flush();
}

void TConsoleHost::ProcessEvents()
{
    if (stopSignal)
        state_.StopRequested = true;
    // Lines reach a pipe within one pumping interval, without a write per line.
    Flush();
    if (prompts_)
        QCoreApplication::processEvents();
}

// The title of a warning is the program's caption, which the prefix already names.
void TConsoleHost::ShowWarning(const std::string& /*title*/, const std::string& text)
{
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end())
        return;
    warned_.push_back(text);
    Flush();
    std::fprintf(stderr, "mivotextgen: %s\n", text.c_str());
}

TAskResult TConsoleHost::Ask(const std::string& /*question*/)
{
    return TAskResult::No;
}

bool TConsoleHost::MayStart(const std::string& command)
{
    return trusted_ || IsTrustedCommand(state_.SettingsFile, state_.project.FileName, command);
}

const std::string* TConsoleHost::FindAnswer(const std::string& question) const
{
    for (const auto& [q, value] : answers_)
        if (q == question)
            return &value;
    for (const auto& [q, value] : answers_)
        if (SameTextNoCase(q, question))
            return &value;
    return nullptr;
}

bool TConsoleHost::InputBox(const std::string& caption, const std::string& prompt,
                            std::string& answer)
{
    if (const std::string* given = FindAnswer(prompt)) {
        answer = *given;
        return true;
    }
    if (prompts_) {
        Flush();
        return prompts_->InputBox(caption, prompt, answer);
    }
    state_.AddLog(MessageText(TMessage::PromptNotAnswered, {prompt, prompt}));
    return false;
}

bool TConsoleHost::PromptFile(const std::string& title, const std::string& filter,
                              std::string& path)
{
    if (const std::string* given = FindAnswer("PROMPTFILE")) {
        path = *given;
        return !path.empty();
    }
    if (prompts_) {
        Flush();
        prompts_->OpenFileName(title, filter, path);
        return !path.empty();
    }
    state_.AddLog(MessageText(TMessage::FilePromptNotAnswered, {title}));
    return false;
}

} // namespace mivo
