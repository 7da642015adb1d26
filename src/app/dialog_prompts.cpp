/*
 * Passes prompts on to Dialogs() with no parent window, converting UTF-8 strings to QString and
 * the results back.
 */
#include "app/dialog_prompts.h"

#include <QString>

#include "ui/common/dialog_seam.h"

namespace mivo {

bool TDialogPrompts::InputBox(const std::string& caption, const std::string& prompt,
                              std::string& answer)
{
    QString value;
    // A cancel returns before `answer` is assigned, so the caller's text stays as it was.
    if (!Dialogs().InputBox(nullptr, QString::fromStdString(caption),
                            QString::fromStdString(prompt), value))
        return false;
    answer = value.toStdString();
    return true;
}

void TDialogPrompts::OpenFileName(const std::string& title, const std::string& filter,
                                  std::string& path)
{
    // The proposal in `path` is read before the assignment overwrites it with the choice.
    path = Dialogs()
               .OpenFileName(nullptr, QString::fromStdString(title), QString::fromStdString(path),
                             QtFilter(QString::fromStdString(filter)))
               .toStdString();
}

} // namespace mivo
