// The editor's find and replace: the modeless Find and Replace dialogs, the find step, Find
// Again, Replace and Replace All over the document's bytes.
#pragma once

#include <QObject>
#include <QString>

#include "ui/editor/editor_find.h"

class QWidget;

namespace mivo {

class TEditorDocument;
class TfrmFind;
class TfrmReplace;

class TEditorSearch : public QObject {
    Q_OBJECT
public:
    // `window` parents the dialogs and this object; `document` must outlive it.
    TEditorSearch(TEditorDocument& document, QWidget* window);

    const TFindState& FindState() const { return find_; }
    TfrmFind* FindDialog() const { return dlgFind_; }
    TfrmReplace* ReplaceDialog() const { return dlgReplace_; }
    // Both dialogs go with the window.
    void CloseDialogs();

public Q_SLOTS:
    void actSearchFindExecute();
    void actSearchFindAndReplaceExecute();
    void actFindFindAgainExecute();
    void dlgFindFind();
    void dlgReplaceFind();
    void dlgReplaceReplace();

private:
    // The find step with the given texts; a failure shows "Text was not found!" when asked.
    bool FindStep(const QString& search, bool matchCase, bool reportNotFound);
    // Replaces the selection, leaving the next search right after the inserted text.
    bool ReplaceSelection(const QString& replacement);
    // Replace All after its first step: every match from the search position on, in one
    // pass; the number replaced.
    int ReplaceRest(const QString& search, const QString& replacement, bool matchCase);

    TEditorDocument& document_;
    QWidget* window_;
    TFindState find_;
    TfrmFind* dlgFind_;
    TfrmReplace* dlgReplace_;
};

} // namespace mivo
