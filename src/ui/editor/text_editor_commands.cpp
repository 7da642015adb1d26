// The editor window's editing commands: clipboard and undo, the highlighters, the fold levels,
// and the main window's commands that the editor offers.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include "ui/editor/qsci.h"

#include "ui/editor/editor_colours.h"
#include "ui/editor/editor_highlighters.h"
#include "ui/editor/preview_pane.h"
#include "ui/editor/text_editor_window.h"

namespace mivo {

void TfrmTextEditor::SetHighlighter(int number)
{
    QsciLexer* old = synEdit_->lexer();
    QsciLexer* lexer = NewHighlighter(number, synEdit_->font(), synEdit_);
    synEdit_->setLexer(lexer);
    delete old;
    ColourEditor(*synEdit_);
    highlighter_ = lexer ? number : -1;
    if (!lexer) {
        synEdit_->setFont(synEdit_->font());
        synEdit_->setMarginsFont(synEdit_->font());
    }
    // A new lexer brings its own styles: the matching brackets stay bold.
    synEdit_->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD,
                            QsciScintillaBase::STYLE_BRACELIGHT, 1L);
    // HighlighterActions starts with Clear, the number -1.
    Action(HighlighterActions[highlighter_ + 1])->setChecked(true);
}

void TfrmTextEditor::actHighClearExecute() { SetHighlighter(-1); }
void TfrmTextEditor::actHighBatExecute() { SetHighlighter(0); }
void TfrmTextEditor::actHighCSSExecute() { SetHighlighter(1); }
void TfrmTextEditor::actHighHTMLExecute() { SetHighlighter(2); }
void TfrmTextEditor::actHighINIExecute() { SetHighlighter(3); }
void TfrmTextEditor::actHighJScriptExecute() { SetHighlighter(4); }
void TfrmTextEditor::actHighTeXExecute() { SetHighlighter(5); }

void TfrmTextEditor::actEditCutExecute() { synEdit_->cut(); }
void TfrmTextEditor::actEditCopyExecute()
{
    // Ctrl+C belongs to the whole window: with the focus in the preview pane (docked or
    // floating) it copies the pane's text or note, not the editor's selection.
    QWidget* focus = QApplication::focusWidget();
    if (focus && pnlPreview_->isAncestorOf(focus)) {
        if (auto* text = qobject_cast<QPlainTextEdit*>(focus))
            text->copy();
        else if (auto* list = qobject_cast<QListWidget*>(focus); list && list->currentItem())
            QApplication::clipboard()->setText(list->currentItem()->text());
        return;
    }
    synEdit_->copy();
}

void TfrmTextEditor::actEditPasteExecute() { synEdit_->paste(); }
void TfrmTextEditor::actEditUndoExecute() { synEdit_->undo(); }
void TfrmTextEditor::actEditRedoExecute() { synEdit_->redo(); }

void TfrmTextEditor::actApplicationSettingsExecute()
{
    if (links_.actApplicationSettings)
        links_.actApplicationSettings->trigger();
}

void TfrmTextEditor::actToolsProjectPropertiesExecute()
{
    if (CurrentProject().FileName.empty() || !links_.actFileProperties)
        return;
    links_.actFileProperties->trigger();
    BuildProjectMenu();
    BuildCustomTagsMenu();
    // The preview shows the values just set, not those of the last keystroke.
    if (pnlPreview_->isVisible())
        pnlPreview_->tmrPreviewTimer();
}

void TfrmTextEditor::actToolsPreviewInBrowserExecute()
{
    if (links_.previewInBrowser && !CurrentProject().FileName.empty())
        links_.previewInBrowser(CurrentFile().toStdString());
}

void TfrmTextEditor::actHelpContentsExecute()
{
    if (links_.actHelpContents)
        links_.actHelpContents->trigger();
}

void TfrmTextEditor::actHelpAboutExecute()
{
    if (links_.actHelpAbout)
        links_.actHelpAbout->trigger();
}

void TfrmTextEditor::actFoldLevelExecute()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return;
    const int depth = action->data().toInt();
    // The fold points are known only for text the highlighter has gone over.
    synEdit_->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    for (int line = 0; line < synEdit_->lines(); ++line) {
        const long level = synEdit_->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, line);
        if (!(level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG))
            continue;
        const long nesting = (level & QsciScintillaBase::SC_FOLDLEVELNUMBERMASK) -
                             QsciScintillaBase::SC_FOLDLEVELBASE;
        const bool fold = depth > 0 && nesting >= depth - 1;
        if (synEdit_->SendScintilla(QsciScintillaBase::SCI_GETFOLDEXPANDED, line) == fold)
            synEdit_->SendScintilla(QsciScintillaBase::SCI_TOGGLEFOLD, line);
    }
}

} // namespace mivo
