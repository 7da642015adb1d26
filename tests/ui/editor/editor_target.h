// A bare editor for the tests of the insert actions and the plate panel: the real editor
// component in a window, with the few things of the editor window that the actions and the
// panel ask for.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>
#include <QVBoxLayout>
#include <string>

#include "ui/editor/qsci.h"

#include "ui/editor/insert_target.h"
#include "ui/editor/plate_editor.h"
#include "ui/editor/scintilla_text.h"

namespace mivo::test {

class TEditorWindow : public QWidget, public TInsertTarget, public TPlateEditor {
public:
    TEditorWindow()
    {
        editor = new QsciScintilla(this);
        editor->setObjectName(QStringLiteral("synEdit"));
        editor->setUtf8(true);
        editor->setEolMode(QsciScintilla::EolUnix);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
    }

    // The text as bytes, and a text with the bytes from..to selected.
    std::string Text() const
    {
        const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, 0L, length, text.data());
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    void SetText(const std::string& text, int from = 0, int to = 0)
    {
        editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                              static_cast<uintptr_t>(text.size()), text.data());
        editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from),
                              static_cast<long>(to));
        editor->setModified(false);
    }
    long Caret() const { return editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }

    // TInsertTarget
    std::string SelectedText() const override { return SelectedBytes(*editor); }
    void ReplaceSelection(const std::string& text) override
    {
        ReplaceSelectionBytes(*editor, text);
    }
    std::string CurrentFile() const override { return currentFile; }
    std::string ProjectFileName() const override { return projectFile; }
    std::string ProjectSourceDir() const override { return sourceDir; }

    // TPlateEditor
    TStringList EditorLines() const override { return mivo::EditorLines(*editor); }
    void SetEditorLines(const TStringList& lines) override { mivo::SetEditorLines(*editor, lines); }
    void SetModified(bool modified) override { editor->setModified(modified); }
    void LoadFile(const std::string& path) override
    {
        loaded.push_back(path);
        if (onLoadFile)
            onLoadFile(path);
    }
    bool MayReplaceText() override { return true; }  // a bare editor has nothing to ask
    void ShowPlatePanel() override { panelShown = true; }
    void BuildProjectMenu() override { ++projectMenuBuilds; }

    QsciScintilla* editor;
    std::string currentFile, projectFile, sourceDir;
    std::vector<std::string> loaded;
    std::function<void(const std::string&)> onLoadFile;
    bool panelShown = false;
    int projectMenuBuilds = 0;
};

} // namespace mivo::test
