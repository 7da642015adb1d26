// The editor window's help with tags: completion, the checks with their count in the header,
// and following an include to its file (ui/editor/tag_assist.h does the work).
#include <QFileInfo>
#include "ui/editor/qsci.h"

#include "base/text_helpers.h"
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
    auto* tagAssist = new TTagAssist(*document_, links_.project, TPreviewPane::PreviewDelay);
    connect(tagAssist, &TTagAssist::ProblemsChanged, this, &TfrmTextEditor::synEditProblemsChanged);
    // The click is still being handled when the link is followed: the question and the new
    // text wait until the component is done with it.
    connect(tagAssist, &TTagAssist::LinkFollowed, this, &TfrmTextEditor::synEditLinkFollowed,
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
