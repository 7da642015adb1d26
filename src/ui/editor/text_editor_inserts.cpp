/*
 * Passes the requests of the insert actions and the plate panel on to the editor window, holding
 * no state beyond the window reference. Most calls are forwarded straight to the window or its
 * editor component. Plate text needs conversion: EditorLines splits the editor's bytes into lines,
 * and SetEditorLines joins lines back into bytes.
 */
#include "ui/editor/text_editor_inserts.h"

#include "ui/editor/qsci.h"

#include "base/text_helpers.h"
#include "ui/editor/scintilla_text.h"
#include "ui/editor/text_editor_window.h"

namespace mivo {

std::string TTextEditorInserts::SelectedText() const
{
    return SelectedBytes(*window_.synEdit_);
}

void TTextEditorInserts::ReplaceSelection(const std::string& text)
{
    ReplaceSelectionBytes(*window_.synEdit_, text);
}

std::string TTextEditorInserts::CurrentFile() const
{
    return window_.currentFile_.toStdString();
}

std::string TTextEditorInserts::ProjectFileName() const
{
    return window_.CurrentProject().FileName;
}

std::string TTextEditorInserts::ProjectSourceDir() const
{
    return window_.CurrentProject().SourceDir;
}

TStringList TTextEditorInserts::EditorLines() const
{
    // The view passed on borrows this array's memory, so the array is kept in a local until
    // SplitLines returns.
    const QByteArray bytes = window_.EditorBytes();
    return SplitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TTextEditorInserts::SetEditorLines(const TStringList& lines)
{
    // The last line gets its end too: "a" and "b" become "a\nb\n", and an empty list passes on
    // empty bytes.
    QByteArray bytes;
    for (const std::string& line : lines)
        bytes.append(line.data(), static_cast<qsizetype>(line.size())).append('\n');
    window_.SetEditorBytes(bytes);
    // Sets what Enter inserts from now on, to match the ends just written; it converts no existing
    // text.
    window_.synEdit_->setEolMode(QsciScintilla::EolUnix);
}

void TTextEditorInserts::SetModified(bool modified)
{
    window_.synEdit_->setModified(modified);
}

void TTextEditorInserts::LoadFile(const std::string& path)
{
    window_.LoadFile(QString::fromStdString(path));
}

bool TTextEditorInserts::MayReplaceText()
{
    return window_.MayReplaceText();
}

void TTextEditorInserts::ShowPlatePanel()
{
    window_.ShowBoilerPanel(true);
}

void TTextEditorInserts::BuildProjectMenu()
{
    window_.BuildProjectMenu();
}

} // namespace mivo
