// Everything the main window owns, as data: the project, the run state, the copies of the
// settings, the program's folders and the two logs. The headless run and the tests use it
// without any widget; the window plugs its controls in through TProjectView.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "project/log_list.h"
#include "project/project.h"

namespace mivo {

// The window side of the project's operations. The default does nothing, which is what the
// headless run and most tests want. TfrmMain implements it with its controls.
class TProjectView {
public:
    virtual ~TProjectView() = default;
    // Fields -> mirrored controls.
    virtual void ShowProject() {}
    // Mirrored controls -> fields.
    virtual void CaptureProject() {}
    // Window caption and application title.
    virtual void SetCaption(const std::string& /*caption*/, const std::string& /*appTitle*/) {}
    virtual void SetStatusText(const std::string& /*text*/) {}
    // The recent-projects list in the settings file changed.
    virtual void RecentProjectsChanged() {}
    // Modal warning with a title (through the dialog seam in the window).
    virtual void ShowWarning(const std::string& /*title*/, const std::string& /*text*/) {}
    // Disables the Stop action (the reset's last step).
    virtual void SetStopEnabled(bool /*enabled*/) {}
};

// The project file as the last load or save left it, so that a save can tell what this
// program changed since from what another program wrote to the file meanwhile.
struct TProjectFileBaseline {
    std::string path;  // empty: no file (untitled, or after a reset)
    Project fields;
    // Each stored field's text in the file, in the order the file lists them; "\n" (which no
    // value holds) for a key that was missing.
    TStringList texts;
    // The lines of lbLog and lbLast that were in the file, and the lists' Resets() then.
    std::size_t logLines = 0;
    std::size_t lastLines = 0;
    std::uint64_t logResets = 0;
    std::uint64_t lastResets = 0;
};

class TProjectState {
public:
    Project project;
    TProjectFileBaseline baseline;

    // Run state, never stored.
    bool StopRequested = false;
    bool Unattended = false;
    bool FirstShow = true;
    std::array<std::string, 10> Vars;  // VAR0 .. VAR9

    TSettings Settings;

    // Folders fixed at start-up; each ends in "/".
    std::string AppDataFolder;
    std::string SettingsFile;
    std::string BlackboxFolder;
    std::string TemplatesFolder;

    TLogList lbLog;   // the running log
    TLogList lbLast;  // the log of the last run

    // Never null; the default view does nothing.
    TProjectView& View() { return *view_; }
    void SetView(TProjectView* view);

    // One log line (date, time, " : ", message) to both logs; a message of several lines
    // becomes one log line per line. Marks the project dirty.
    void AddLog(const std::string& message);

    // actFileNewExecute, the data side: defaults from the settings, logs, caption, Stop.
    void Reset();

    void Capture() { view_->CaptureProject(); }
    void Show() { view_->ShowProject(); }

private:
    TProjectView defaultView_;
    TProjectView* view_ = &defaultView_;
};

} // namespace mivo
