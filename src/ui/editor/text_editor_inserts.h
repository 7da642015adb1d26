// The editor window as its insert actions and its plate panel see it: the editor's text as
// bytes, the edited file, the open project, and the window's LoadFile.
#pragma once

#include "ui/editor/insert_target.h"
#include "ui/editor/plate_editor.h"

namespace mivo {

class TfrmTextEditor;

class TTextEditorInserts : public TInsertTarget, public TPlateEditor {
public:
    explicit TTextEditorInserts(TfrmTextEditor& window) : window_(window) {}

    std::string SelectedText() const override;
    void ReplaceSelection(const std::string& text) override;
    std::string CurrentFile() const override;
    std::string ProjectFileName() const override;
    std::string ProjectSourceDir() const override;

    // A plate's lines each end in a line feed in the editor, as the window shows any list of
    // lines.
    TStringList EditorLines() const override;
    void SetEditorLines(const TStringList& lines) override;
    void SetModified(bool modified) override;
    void LoadFile(const std::string& path) override;
    bool MayReplaceText() override;
    void ShowPlatePanel() override;
    void BuildProjectMenu() override;

private:
    TfrmTextEditor& window_;
};

} // namespace mivo
