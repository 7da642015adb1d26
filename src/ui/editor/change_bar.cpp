/*
 * Draws the state of changed lines with two Scintilla markers in a narrow margin. The editor's
 * insertions and deletions arrive in synEditModified, which works out the lines they touched and
 * hands them to MarkChanged; MarkSaved later swaps the changed marker for the saved one. Pausing
 * stops only the handling of these notifications: direct calls to MarkChanged still mark.
 */
#include "ui/editor/change_bar.h"

#include <QColor>
#include "ui/editor/qsci.h"

#include "ui/editor/editor_marks.h"

namespace mivo {

namespace {

// 59900 is 233 * 256 + 252: the low byte 252 is red, the next one, 233, is green, and blue is 0.
const QColor ChangedColour(252, 233, 0);  // the colour value 59900 (blue, green, red)
const QColor SavedColour(0, 170, 0);

constexpr int Changed = MarkerNumber(TEditorMarker::Changed);
constexpr int Saved = MarkerNumber(TEditorMarker::Saved);

} // namespace

TChangeBar::TChangeBar(QsciScintilla* editor, int margin) : QObject(editor), editor_(editor)
{
    setObjectName(QStringLiteral("changeBar"));
    editor_->setMarginType(margin, QsciScintilla::SymbolMargin);
    editor_->setMarginWidth(margin, 4);
    editor_->setMarginMarkerMask(margin, int(MarkerMask(TEditorMarker::Changed) |
                                             MarkerMask(TEditorMarker::Saved)));
    for (const auto& [marker, colour] : {std::pair{Changed, ChangedColour}, {Saved, SavedColour}}) {
        editor_->markerDefine(QsciScintilla::FullRectangle, marker);
        editor_->setMarkerBackgroundColor(colour, marker);
        editor_->setMarkerForegroundColor(colour, marker);
    }
    connect(editor_, &QsciScintillaBase::SCN_MODIFIED, this, &TChangeBar::synEditModified);
}

void TChangeBar::synEditModified(int position, int modificationType, const char* text,
                                 int length, int, int, int, int, int, int)
{
    const bool inserted = modificationType & QsciScintillaBase::SC_MOD_INSERTTEXT;
    // The type is a set of bits, so it is tested with masks. Adding or deleting a marker is
    // reported through this same signal; this test lets such reports go by, so marking does not
    // set off more marking.
    if (paused_ || !(inserted || (modificationType & QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    auto lineOf = [this](long pos) {
        return static_cast<int>(
            editor_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
    };
    int first = lineOf(position);
    // A deletion keeps this range of one line: what is left of the removed text's lines is joined
    // at its start.
    int last = first;
    if (inserted && text && length > 0) {
        // Only lines whose text changed are marked: a line end added after a line or before
        // one leaves that line as it was.
        auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
        const long end = position + length;
        last = lineOf(end);
        const long size = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // The end of the text counts as a line end, and is tested first because no character
        // stands there to be read.
        const bool atLineEnd =
            end >= size ||
            isBreak(static_cast<char>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, end)));
        const bool atLineStart =
            position == editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
        if (isBreak(text[0]) && atLineEnd && last > first)
            ++first;
        if (isBreak(text[length - 1]) && atLineStart && last > first)
            --last;
    }
    if (first <= last)
        MarkChanged(static_cast<std::size_t>(first), static_cast<std::size_t>(last));
}

void TChangeBar::MarkChanged(std::size_t first, std::size_t last)
{
    const auto lines = static_cast<std::size_t>(editor_->lines());
    for (std::size_t line = first; line <= last && line < lines; ++line) {
        const int at = static_cast<int>(line);
        const unsigned markers = editor_->markersAtLine(at);
        // Scintilla can hold the same marker several times on a line and deletes one copy per
        // call. Adding it only where it is absent keeps a single delete enough.
        if (markers & MarkerMask(TEditorMarker::Saved))
            editor_->markerDelete(at, Saved);
        if (!(markers & MarkerMask(TEditorMarker::Changed)))
            editor_->markerAdd(at, Changed);
    }
}

void TChangeBar::MarkSaved()
{
    const int mask = int(MarkerMask(TEditorMarker::Changed));
    // Only lines with the changed marker are visited, so lines already shown as saved keep their
    // mark.
    for (int line = editor_->markerFindNext(0, mask); line >= 0;
         line = editor_->markerFindNext(line + 1, mask)) {
        editor_->markerDelete(line, Changed);
        editor_->markerAdd(line, Saved);
    }
}

void TChangeBar::Clear()
{
    editor_->markerDeleteAll(Changed);
    editor_->markerDeleteAll(Saved);
}

} // namespace mivo
