// Opening documents and asking the desktop to act on a file.
//
// An interface so that tests (and the headless run) can replace the desktop: no test ever
// opens a real browser or file manager. The default implementation hands the file to
// xdg-open / lp without a shell; the window installs one that uses the desktop services.
#pragma once

#include <string>

namespace mivo {

class TShellServices {
public:
    virtual ~TShellServices() = default;
    // Opens a file or folder with its associated program; true when the request was accepted.
    virtual bool OpenDocument(const std::string& path) = 0;
    // "" / "open" / "edit": default application; "print": lp; "explore": the folder; else false.
    virtual bool RunShellVerb(const std::string& verb, const std::string& file) = 0;
};

// The services in use; never null. Passing null restores the default.
TShellServices& ShellServices();
void SetShellServices(TShellServices* services);

bool OpenDocument(const std::string& path);
bool RunShellVerb(const std::string& verb, const std::string& file);

} // namespace mivo
