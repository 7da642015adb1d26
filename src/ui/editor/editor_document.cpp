/*
 * Keeps a file's text in the Scintilla component and moves it in and out as bytes, without
 * converting it through QString. Load, Clear and SetLines put text in through SetBytes, which also
 * resets undo, caret, line ends and change bar; Lines, Bytes and Save read it through View. The
 * file name changes on Load only once the file is open, and on Save only once it is written.
 */
#include "ui/editor/editor_document.h"

#include <QFile>
#include "ui/editor/qsci.h"

#include "base/atomic_file.h"
#include "engine/tag_values.h"
#include "ui/editor/scintilla_text.h"

namespace mivo {

namespace {

// The first line end of a text decides the line ends the editor adds.
QsciScintilla::EolMode LineEndsOf(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    // The earlier of the two characters decides: "a\r\nb" gives Windows, "a\rb" gives Mac, and
    // "a\nb\r\n" gives Unix. A text without line ends is Unix too.
    if (cr >= 0 && (end < 0 || cr < end))
        return cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? QsciScintilla::EolWindows
                                                               : QsciScintilla::EolMac;
    return QsciScintilla::EolUnix;
}

} // namespace

TEditorDocument::TEditorDocument(QsciScintilla* editor, int changeMargin)
    : editor_(editor), changeBar_(editor, changeMargin)
{
}

bool TEditorDocument::IsPlateFile() const
{
    return PathExtension(FilePath()) == ".mgboiler";
}

QByteArray TEditorDocument::Bytes() const
{
    const std::string_view text = View();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The view points into the component's own buffer, so it holds only until the text next changes;
// Bytes makes a copy that can be kept. The length counts bytes, not characters.
std::string_view TEditorDocument::View() const
{
    const long length = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto* data = static_cast<const char*>(
        editor_->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return data ? std::string_view(data, static_cast<std::size_t>(length)) : std::string_view();
}

void TEditorDocument::SetBytes(const QByteArray& bytes)
{
    // Clearing and appending are reported as a deletion and an insertion, so without the pause the
    // whole new text would be marked as changed.
    changeBar_.SetPaused(true);
    editor_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                           static_cast<unsigned long>(bytes.size()), bytes.constData());
    // Without this, an undo would bring the previous text back into the new one.
    editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
    // This sets the line ends for later typing; those already in the text stay as they are.
    editor_->setEolMode(LineEndsOf(bytes));
    changeBar_.Clear();
    changeBar_.SetPaused(false);
}

TStringList TEditorDocument::Lines() const
{
    return SplitLines(View());
}

void TEditorDocument::SetLines(const TStringList& lines)
{
    QByteArray bytes;
    // The last line gets its end too: "a" and "b" become "a\nb\n", while an empty list gives an
    // empty text.
    for (const std::string& line : lines)
        bytes.append(line.data(), static_cast<qsizetype>(line.size())).append('\n');
    SetBytes(bytes);
    // SetBytes chose the line ends from the content, where a '\r' inside a line could have led to
    // another mode.
    editor_->setEolMode(QsciScintilla::EolUnix);
}

std::string TEditorDocument::SelectedText() const
{
    return SelectedBytes(*editor_);
}

void TEditorDocument::ReplaceSelection(const std::string& text)
{
    ReplaceSelectionBytes(*editor_, text);
}

bool TEditorDocument::Modified() const
{
    return editor_->isModified();
}

void TEditorDocument::SetModified(bool modified)
{
    editor_->setModified(modified);
}

void TEditorDocument::Clear()
{
    fileName_.clear();
    SetBytes(QByteArray());
    editor_->setEolMode(QsciScintilla::EolUnix);
    SetModified(false);
}

bool TEditorDocument::Load(const QString& path, QString& error)
{
    QFile file(path);
    // A file that cannot be opened leaves the text, the file name and the modified state
    // untouched.
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    SetBytes(file.readAll());
    fileName_ = path;
    SetModified(false);
    return true;
}

bool TEditorDocument::Save(const QString& path, QString& error)
{
    const std::string_view bytes = View();
    std::string reason;
    // On failure the document keeps its old name, its modified state and its changed marks, so the
    // text still counts as unsaved.
    if (!WriteFileAtomically(path.toStdString(), bytes, &reason, true)) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, QString::fromStdString(reason));
        return false;
    }
    fileName_ = path;
    SetModified(false);
    changeBar_.MarkSaved();
    return true;
}

} // namespace mivo
