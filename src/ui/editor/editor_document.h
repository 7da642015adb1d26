// The text being edited, apart from the window that shows it: the file's name, its bytes in the
// editor component (byte for byte: a file that is not valid UTF-8 goes back as it came), loading
// and saving, the modified state, the line ends new lines get, and the change bar. The insert
// actions, the plate panel, the preview and the tag help work on it, not on the window.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "base/text_helpers.h"
#include "ui/editor/change_bar.h"

class QsciScintilla;

namespace mivo {

class TEditorDocument {
public:
    // `editor` must outlive the document; the change bar goes in its margin `changeMargin`.
    TEditorDocument(QsciScintilla* editor, int changeMargin);
    TEditorDocument(const TEditorDocument&) = delete;
    TEditorDocument& operator=(const TEditorDocument&) = delete;

    QsciScintilla* Editor() const { return editor_; }
    TChangeBar& ChangeBar() { return changeBar_; }

    // Full path of the file being edited; empty while the text is untitled.
    const QString& FileName() const { return fileName_; }
    std::string FilePath() const { return fileName_.toStdString(); }
    void SetFileName(const QString& path) { fileName_ = path; }
    // The file is a boiler-plate file, edited one plate at a time.
    bool IsPlateFile() const;

    // The text as the bytes the component holds, and replacing it. The new text starts a fresh
    // undo history with the caret at the top, adds lines with the line end its first line end
    // has, and marks nothing on the change bar.
    QByteArray Bytes() const;
    void SetBytes(const QByteArray& bytes);
    // The same bytes where the component keeps them: valid until the text next changes.
    std::string_view View() const;

    // The text as lines, and replacing it by lines that each end in a line feed, as the editor
    // shows any list of lines.
    TStringList Lines() const;
    void SetLines(const TStringList& lines);

    // The selected bytes; empty when nothing is selected.
    std::string SelectedText() const;
    // Replaces the selection by `text`, or inserts it at the caret when nothing is selected.
    // Afterwards the caret stands after the text, nothing is selected and the text is modified.
    void ReplaceSelection(const std::string& text);

    bool Modified() const;
    void SetModified(bool modified);

    // An empty, untitled, unmodified text with line feeds.
    void Clear();
    // Reads `path` into the text and makes it the file; false, with the reason in `error`, when
    // it could not be read (the text stays as it was).
    bool Load(const QString& path, QString& error);
    // Writes the text under `path` in one step and makes it the file, unmodified, its changed
    // lines now saved ones; false, with the reason in `error`, when nothing was written.
    bool Save(const QString& path, QString& error);

private:
    QsciScintilla* editor_;
    TChangeBar changeBar_;
    QString fileName_;
};

} // namespace mivo
