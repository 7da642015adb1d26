// The editor window's help with tags: completion, the checks with their count in the header,
// and following an include to its file (ui/editor/tag_assist.h does the work).
#include <QFileInfo>
#include "ui/editor/qsci.h"

#include "base/text_helpers.h"
#include "engine/tag_values.h"
#include "project/project_file.h"
#include "ui/editor/header_bar.h"
#include "ui/editor/preview_pane.h"
#include "ui/editor/tag_assist.h"
#include "ui/editor/text_editor_window.h"
#include "ui/common/ask_dialog.h"

namespace mivo {

namespace {
constexpr int ProblemsSection = 3;
} // namespace

void TfrmTextEditor::CreateTagAssist()
{
    // Relative file names resolve as the preview resolves them: against the project's folder,
    // else the edited file's; an untitled text without a project has no folder to look in.
    auto context = [this] {
        TTagAssist::TContext context;
        const Project& project = CurrentProject();
        context.projectFile = project.FileName;
        if (!project.FileName.empty())
            context.folder = ProjectFolderOf(project.FileName);
        else if (!currentFile_.isEmpty())
            context.folder = WithBackslash(PathFolder(currentFile_.toStdString()));
        context.plate = BoilerMode();
        return context;
    };
    tagAssist_ = new TTagAssist(synEdit_, context, TPreviewPane::PreviewDelay);
    connect(tagAssist_, &TTagAssist::ProblemsChanged, this, &TfrmTextEditor::synEditProblemsChanged);
    // The click is still being handled when the link is followed: the question and the new
    // text wait until the component is done with it.
    connect(tagAssist_, &TTagAssist::LinkFollowed, this, &TfrmTextEditor::synEditLinkFollowed,
            Qt::QueuedConnection);
    synEditProblemsChanged(0);
}

void TfrmTextEditor::synEditProblemsChanged(int count)
{
    hdrEditor_->SetSection(ProblemsSection,
                           QStringLiteral("PROBLEMS: ") + QString::fromStdString(FormatCount(count)));
}

void TfrmTextEditor::synEditLinkFollowed(const QString& path)
{
    // As for every other way of opening a file: Yes saves first, No gives the text up,
    // Cancel keeps it.
    if (MayReplaceText())
        LoadFile(path);
}

} // namespace mivo
