// The editor window's find and replace: the find step, Find Again, Replace and Replace All.
#include <QAction>
#include "ui/editor/qsci.h"

#include "project/caption.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/replace_dialog.h"
#include "ui/editor/text_editor_window.h"
#include "ui/main/dialog_seam.h"

namespace mivo {

namespace {

constexpr const char* MessageTitle = MessageCaption;

} // namespace

void TfrmTextEditor::actSearchFindExecute()
{
    dlgFind_->SetFindText(synEdit_->selectedText());
    dlgFind_->show();
    dlgFind_->raise();
    dlgFind_->activateWindow();
}

void TfrmTextEditor::actSearchFindAndReplaceExecute()
{
    dlgReplace_->SetFindText(synEdit_->selectedText());
    dlgReplace_->show();
    dlgReplace_->raise();
    dlgReplace_->activateWindow();
}

void TfrmTextEditor::actFindFindAgainExecute()
{
    if (!dlgFind_->FindText().isEmpty())
        dlgFindFind();
}

void TfrmTextEditor::dlgFindFind()
{
    FindStep(dlgFind_->FindText(), dlgFind_->MatchCase(), true);
}

void TfrmTextEditor::dlgReplaceFind()
{
    FindStep(dlgReplace_->FindText(), dlgReplace_->MatchCase(), !dlgReplace_->ReplaceAll());
}

bool TfrmTextEditor::FindStep(const QString& search, bool matchCase, bool reportNotFound)
{
    // A search only moves the selection: the text is not modified by it.
    const QByteArray text = EditorBytes();
    const QByteArray needle = search.toUtf8();
    const std::optional<TFindMatch> match =
        FindNext(find_, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                 std::string_view(needle.constData(), static_cast<std::size_t>(needle.size())),
                 matchCase);
    if (!match) {
        if (reportNotFound)
            Dialogs().Message(this, QString::fromLatin1(MessageTitle),
                              QStringLiteral("Text was not found!"));
        return false;
    }
    synEdit_->setFocus();
    synEdit_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(match->start),
                            static_cast<long>(match->start + match->length));
    synEdit_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    return true;
}

bool TfrmTextEditor::ReplaceSelection(const QString& replacement)
{
    if (!synEdit_->hasSelectedText())
        return false;
    const long start = synEdit_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const QByteArray bytes = replacement.toUtf8();
    synEdit_->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, bytes.constData());
    // The next search starts right after the inserted text, which is never searched again.
    find_.FindPos = static_cast<std::size_t>(start) + static_cast<std::size_t>(bytes.size());
    return true;
}

void TfrmTextEditor::dlgReplaceReplace()
{
    const QString replacement = dlgReplace_->ReplaceText();
    if (!find_.FindMatched)
        dlgReplaceFind();
    int replaced = 0;
    synEdit_->beginUndoAction();
    // The selection is replaced even when it is the user's own and the search found nothing.
    if (ReplaceSelection(replacement))
        ++replaced;
    find_.FindMatched = false;
    const long caret = synEdit_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    synEdit_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    if (!dlgReplace_->ReplaceAll()) {
        synEdit_->endUndoAction();
        return;
    }
    // An empty replacement removes every match, not only the first.
    while (FindStep(dlgReplace_->FindText(), dlgReplace_->MatchCase(), false)) {
        ReplaceSelection(replacement);
        ++replaced;
    }
    find_.FindMatched = false;
    synEdit_->endUndoAction();
    Dialogs().Message(this, QString::fromLatin1(MessageTitle),
                      replaced > 0 ? QString::number(replaced) + QStringLiteral(" replacements made.")
                                   : QStringLiteral("No replacements made."));
    dlgReplace_->close();
}

} // namespace mivo
