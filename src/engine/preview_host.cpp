#include "engine/preview_host.h"

namespace mivo {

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
