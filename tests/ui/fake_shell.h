// The desktop as the window tests see it: what a window hands to it is recorded, nothing is
// opened.
#pragma once

#include <string>
#include <vector>

#include "base/shell_services.h"

namespace mivo::test {

class TFakeShell : public TShellServices {
public:
    bool OpenDocument(const std::string& path) override
    {
        opened.push_back(path);
        return accepts;
    }
    // Recorded as "verb file".
    bool RunShellVerb(const std::string& verb, const std::string& file) override
    {
        opened.push_back(verb + " " + file);
        return accepts;
    }

    std::vector<std::string> opened;
    bool accepts = true;  // false: the desktop has no program to open anything
};

} // namespace mivo::test
