// A run host for tests: scripted answers, and a record of everything the engine asked for.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/run_host.h"

namespace mivo::test {

class TFakeRunHost : public TRunHost {
public:
    // Answers, consumed in order; an exhausted queue answers "cancelled".
    std::deque<std::string> inputAnswers;     // InputBox
    // An empty string in this queue also counts as cancelled, because PromptFile returns false for
    // an empty path.
    std::deque<std::string> fileAnswers;      // PromptFile
    std::deque<TAskResult> askAnswers;        // Ask (default No)

    // What happened.
    std::vector<std::string> prompts;         // InputBox prompts
    std::vector<std::string> fileTitles;      // PromptFile titles
    std::vector<std::string> fileFilters;
    std::vector<std::string> questions;       // Ask
    std::vector<std::pair<std::string, std::string>> warnings;  // ShowWarning title, text
    std::vector<std::string> opened;          // OpenDocument
    std::vector<std::pair<std::string, std::string>> verbs;     // RunShellVerb verb, file
    std::vector<std::string> statusTexts;
    std::vector<std::string> filesRead;       // FileRead
    std::vector<bool> runningStates;
    std::map<TProgressBar, int> maximum, position;
    std::map<TProgressBar, bool> visible;
    int processEventsCalls = 0;
    bool closed = false;
    bool shellVerbResult = true;
    // Whether the project is trusted to start programs and open things; every request asked.
    bool trusted = true;
    std::vector<std::string> startRequests;

    // Called on every ProcessEvents, e.g. to raise StopRequested in the middle of a run.
    std::function<void()> onProcessEvents;

    void SetProgressMaximum(TProgressBar bar, int m) override { maximum[bar] = m; }
    void FileRead(const std::string& path) override { filesRead.push_back(path); }
    void SetProgressPosition(TProgressBar bar, int p) override { position[bar] = p; }
    void SetProgressVisible(TProgressBar bar, bool v) override { visible[bar] = v; }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetRunning(bool running) override { runningStates.push_back(running); }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        warnings.emplace_back(title, text);
    }
    TAskResult Ask(const std::string& question) override
    {
        questions.push_back(question);
        if (askAnswers.empty())
            return TAskResult::No;
        TAskResult r = askAnswers.front();
        askAnswers.pop_front();
        return r;
    }
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& answer) override
    {
        lastCaption = caption;
        prompts.push_back(prompt);
        if (inputAnswers.empty())
            return false;
        answer = inputAnswers.front();
        inputAnswers.pop_front();
        return true;
    }
    bool PromptFile(const std::string& title, const std::string& filter,
                    std::string& path) override
    {
        fileTitles.push_back(title);
        fileFilters.push_back(filter);
        if (fileAnswers.empty())
            return false;
        path = fileAnswers.front();
        fileAnswers.pop_front();
        return !path.empty();
    }
    bool OpenDocument(const std::string& path) override
    {
        opened.push_back(path);
        return true;
    }
    bool RunShellVerb(const std::string& verb, const std::string& file) override
    {
        verbs.emplace_back(verb, file);
        return shellVerbResult;
    }
    void CloseMainWindow() override { closed = true; }
    bool MayStart(const std::string& command) override
    {
        startRequests.push_back(command);
        return trusted;
    }

    // Holds the caption of the latest InputBox call, replaced by each new one.
    std::string lastCaption;

protected:
    void ProcessEvents() override
    {
        // Counted before the hook runs, so a hook that reads the counter sees the current call
        // included.
        ++processEventsCalls;
        if (onProcessEvents)
            onProcessEvents();
    }
};

} // namespace mivo::test
