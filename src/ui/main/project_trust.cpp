/*
 * Decides whether a command from a project may start, putting at most one question to the user per
 * run. MayStart follows an answer already given in the run, then looks in the settings file, and
 * only after that builds the text with TrustQuestion and hands it to the caller's `ask`. AskTrust
 * has the shape of a window behind such an `ask`. The answer and the flag for remembering commands
 * stay in the object between calls, so StartRun has to come before a new run, or the old answer
 * carries over.
 */
#include "ui/main/project_trust.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include "project/ini_store.h"
#include "project/project_state.h"
#include "project/settings.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"

namespace mivo {

TAskResult AskTrust(QWidget* parent, const std::string& question)
{
    TfrmAsk dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Trust this project?"));
    dialog.setFixedSize(640, 360);
    // A list reads from the left.
    if (auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
        QTextOption left(Qt::AlignLeft);
        left.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo->document()->setDefaultTextOption(left);
    }
    dialog.SetQuestion(QString::fromStdString(question));
    auto* yes = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    auto* no = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    if (yes && no) {
        yes->setDefault(false);
        // An auto-default button becomes the default once it has the focus. With that off, Enter
        // still presses No after the user tabs to Yes.
        yes->setAutoDefault(false);
        no->setDefault(true);
        no->setFocus();
    }
    CentreOnScreen(dialog);
    return TfrmAsk::ResultToAnswer(Dialogs().ExecDialog(dialog));
}

std::string TrustQuestion(const std::string& projectFile, const std::string& command,
                          const std::vector<TProjectCommand>& listed)
{
    std::string text = "The project [" + projectFile +
                       "] wants to start a program or hand something to the desktop:\n\n  " +
                       command + "\n";
    if (!listed.empty()) {
        text += "\nIts files ask for:\n";
        for (const TProjectCommand& entry : listed)
            text += "  " + entry.command + "  (" + entry.where + ")\n";
    }
    text += "\nThese run with your rights. Answer Yes only for a project you trust: Yes trusts "
            "this project file, and its commands run now and in later runs until one of them "
            "changes. No starts none of them in this run.";
    return text;
}

bool TProjectTrust::MayStart(const TProjectState& state, const std::string& command,
                             const TAsk& ask, const std::function<void(const std::string&)>& warn)
{
    const std::string& project = state.project.FileName;
    if (answer_ == TAnswer::No)
        return false;
    if (answer_ == TAnswer::None) {
        // This path leaves `answer_` at None, so a later command that the settings do not trust
        // still brings up the question.
        if (IsTrustedCommand(state.SettingsFile, project, command))
            return true;
        // Anything but Yes, Cancel included, becomes No for the rest of the run.
        answer_ = ask(TrustQuestion(project, command, ListProjectCommands(state))) ==
                          TAskResult::Yes
                      ? TAnswer::Yes
                      : TAnswer::No;
        if (answer_ == TAnswer::No)
            return false;
    }
    try {
        if (remember_)
            TrustCommands(state.SettingsFile, project, {command});
    } catch (const TIniIoError& error) {
        // One failed write ends the attempts for this run, which keeps the warning to one.
        remember_ = false;
        warn(error.what());
    }
    return true;
}

} // namespace mivo
