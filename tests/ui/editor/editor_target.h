// A bare editor for the tests of the insert actions and the plate panel: the real editor
// component and its document in a window, with the few steps of the editor window that the
// plate panel asks for, recorded.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>
#include <QVBoxLayout>
#include <string>

#include "ui/editor/qsci.h"

#include "project/project.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/plate_host.h"

namespace mivo::test {

class TEditorWindow : public QWidget, public TPlateHost {
public:
    TEditorWindow() : editor(NewEditor(this)), document(editor, ChangeMargin)
    {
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

    // The edited file, as the document holds it.
    std::string File() const { return document.FilePath(); }
    void SetFile(const std::string& path) { document.SetFileName(QString::fromStdString(path)); }

    // TPlateHost
    void OpenFile(const std::string& path) override
    {
        loaded.push_back(path);
        if (onLoadFile)
            onLoadFile(path);
    }
    bool MayReplaceText() override { return true; }  // a bare editor has nothing to ask
    void ShowPlatePanel() override { panelShown = true; }
    void BuildProjectMenu() override { ++projectMenuBuilds; }

    QsciScintilla* editor;
    TEditorDocument document;
    Project project;  // what the insert actions read as the open project
    std::vector<std::string> loaded;
    std::function<void(const std::string&)> onLoadFile;
    bool panelShown = false;
    int projectMenuBuilds = 0;

private:
    static constexpr int ChangeMargin = 2;

    static QsciScintilla* NewEditor(QWidget* parent)
    {
        auto* editor = new QsciScintilla(parent);
        editor->setObjectName(QStringLiteral("synEdit"));
        editor->setUtf8(true);
        editor->setEolMode(QsciScintilla::EolUnix);
        return editor;
    }
};

} // namespace mivo::test
