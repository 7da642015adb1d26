/*
 * Keeps the editor window on the stack, so it is destroyed before the call returns.
 */
#include "ui/editor/text_editor_entry.h"

#include "ui/editor/text_editor_window.h"

namespace mivo {

void ExecTextEditor(QWidget* owner, const TEditorLinks& links)
{
    TfrmTextEditor frmTextEditor(links, owner);
    frmTextEditor.Exec();
}

} // namespace mivo
