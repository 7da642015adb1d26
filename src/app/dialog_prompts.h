// The prompts of an unattended run on a display: the windowed program's dialogs.
#pragma once

#include "app/console_host.h"

namespace mivo {

class TDialogPrompts : public TConsolePrompts {
public:
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& answer) override;
    void OpenFileName(const std::string& title, const std::string& filter,
                      std::string& path) override;
};

} // namespace mivo
