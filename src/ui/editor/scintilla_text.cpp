/*
 * Reads and writes the editor's document through raw Scintilla messages, as byte positions and
 * lengths. Reading goes through one range helper, for the selection as for single lines. Writing
 * sets a target range or appends with an explicit length, then places the caret itself.
 */
#include "ui/editor/scintilla_text.h"

#include "ui/editor/qsci.h"

namespace mivo {

namespace {

std::string Range(const QsciScintilla& editor, long start, long end)
{
    if (end <= start)
        return {};
    // The message writes a closing NUL after the range, so the buffer needs one byte more and is
    // cut back afterwards: 4 to 7 takes 4 bytes and returns 3.
    std::string bytes(static_cast<std::size_t>(end - start) + 1, '\0');
    editor.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.resize(static_cast<std::size_t>(end - start));
    return bytes;
}

const char* LineEnd(const QsciScintilla& editor)
{
    switch (editor.SendScintilla(QsciScintillaBase::SCI_GETEOLMODE)) {
    case QsciScintillaBase::SC_EOL_CRLF: return "\r\n";
    case QsciScintillaBase::SC_EOL_CR: return "\r";
    default: return "\n";
    }
}

} // namespace

std::string SelectedBytes(const QsciScintilla& editor)
{
    return Range(editor, editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
                 editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void ReplaceSelectionBytes(QsciScintilla& editor, std::string_view text)
{
    const long start = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // REPLACETARGET takes a length, so NUL bytes go in too (REPLACESEL would stop at them).
    editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()),
                         text.data());
    // The caret goes to the old start plus the new length: 5 bytes put in at 10 leave it at 15.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         static_cast<unsigned long>(start) + text.size());
}

TStringList EditorLines(const QsciScintilla& editor)
{
    TStringList lines;
    // Scintilla counts one line even in an empty document, so without this test the result would
    // be one empty string.
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == 0)
        return lines;
    const long count = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    lines.reserve(static_cast<std::size_t>(count));
    for (long line = 0; line < count; ++line) {
        const long start =
            editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        lines.push_back(Range(editor, start, end));
    }
    return lines;
}

void SetEditorLines(QsciScintilla& editor, const TStringList& lines)
{
    const std::string lineEnd = LineEnd(editor);
    std::string text;
    // Line ends go between lines, not after the last: "a", "b" and an empty third line give two
    // line ends.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += lineEnd;
        text += lines[i];
    }
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()),
                         text.data());
    // This must follow both edits above, or Undo could bring back the old text.
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
}

} // namespace mivo
