// Opening documents and asking the desktop to act on a file.
//
// An interface so that tests (and the headless run) can replace the desktop: no test ever
// opens a real browser or file manager. Whoever needs the desktop is handed one: the run's host
// gets it when it is made, the window hands the desktop services it built to its host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// The scheme of an address ("https" of "HTTPS://example.org"), in lower case; empty for text
// that does not start with one (a file name).
std::string AddressScheme(std::string_view target);

// What a project's text may hand to the desktop: an http, https or mailto address, or a file or
// folder inside one of `folders` (absolute paths; symbolic links followed, a "file:" address
// taken as its file). Any other scheme (smb, ssh, javascript, a desktop file's own) or a file
// elsewhere could start a program or reach a machine the user never meant to.
bool MayHandToDesktop(const std::string& target, const std::vector<std::string>& folders);

class TShellServices {
public:
    virtual ~TShellServices() = default;
    // Opens a file or folder with its associated program; true when the request was accepted.
    virtual bool OpenDocument(const std::string& path) = 0;
    // "" / "open" / "edit": default application; "print": lp; "explore": the folder; else false.
    virtual bool RunShellVerb(const std::string& verb, const std::string& file) = 0;
};

// The desktop without a desktop library: xdg-open and lp, started without a shell. False when
// the launcher is not installed or the request makes no sense (an empty file, an unknown verb).
class TLauncherShellServices : public TShellServices {
public:
    bool OpenDocument(const std::string& path) override;
    bool RunShellVerb(const std::string& verb, const std::string& file) override;
};

} // namespace mivo
