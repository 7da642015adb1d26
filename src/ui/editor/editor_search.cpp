#include "ui/editor/editor_search.h"

#include <string>
#include <string_view>
#include <vector>
#include "ui/editor/qsci.h"

#include "project/caption.h"
#include "ui/common/dialog_seam.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/replace_dialog.h"

namespace mivo {

namespace {

constexpr const char* MessageTitle = MessageCaption;

} // namespace

TEditorSearch::TEditorSearch(TEditorDocument& document, QWidget* window)
    : QObject(window), document_(document), window_(window), dlgFind_(new TfrmFind(window)),
      dlgReplace_(new TfrmReplace(window))
{
    setObjectName(QStringLiteral("search"));
    connect(dlgFind_, &TfrmFind::Find, this, &TEditorSearch::dlgFindFind);
    connect(dlgReplace_, &TfrmReplace::Find, this, &TEditorSearch::dlgReplaceFind);
    connect(dlgReplace_, &TfrmReplace::Replace, this, &TEditorSearch::dlgReplaceReplace);
}

void TEditorSearch::CloseDialogs()
{
    dlgFind_->close();
    dlgReplace_->close();
}

void TEditorSearch::actSearchFindExecute()
{
    dlgFind_->SetFindText(document_.Editor()->selectedText());
    dlgFind_->show();
    dlgFind_->raise();
    dlgFind_->activateWindow();
}

void TEditorSearch::actSearchFindAndReplaceExecute()
{
    dlgReplace_->SetFindText(document_.Editor()->selectedText());
    dlgReplace_->show();
    dlgReplace_->raise();
    dlgReplace_->activateWindow();
}

void TEditorSearch::actFindFindAgainExecute()
{
    if (!dlgFind_->FindText().isEmpty())
        dlgFindFind();
}

void TEditorSearch::dlgFindFind()
{
    FindStep(dlgFind_->FindText(), dlgFind_->MatchCase(), true);
}

void TEditorSearch::dlgReplaceFind()
{
    FindStep(dlgReplace_->FindText(), dlgReplace_->MatchCase(), !dlgReplace_->ReplaceAll());
}

bool TEditorSearch::FindStep(const QString& search, bool matchCase, bool reportNotFound)
{
    // A search only moves the selection: the text is not modified by it.
    const QByteArray needle = search.toUtf8();
    TTextFinder finder(
        document_.View(),
        std::string_view(needle.constData(), static_cast<std::size_t>(needle.size())), matchCase);
    const std::optional<TFindMatch> match = finder.Next(find_);
    if (!match) {
        if (reportNotFound)
            Dialogs().Message(window_, QString::fromLatin1(MessageTitle),
                              QStringLiteral("Text was not found!"));
        return false;
    }
    document_.Editor()->setFocus();
    document_.Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(match->start),
                            static_cast<long>(match->start + match->length));
    document_.Editor()->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    return true;
}

bool TEditorSearch::ReplaceSelection(const QString& replacement)
{
    if (!document_.Editor()->hasSelectedText())
        return false;
    const long start = document_.Editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const QByteArray bytes = replacement.toUtf8();
    document_.Editor()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, bytes.constData());
    // The next search starts right after the inserted text, which is never searched again.
    find_.FindPos = static_cast<std::size_t>(start) + static_cast<std::size_t>(bytes.size());
    return true;
}

int TEditorSearch::ReplaceRest(const QString& search, const QString& replacement,
                                bool matchCase)
{
    // The matches are found first, in one pass over the text as it stands: a replacement is
    // never searched again, so the text after each match is the text the next step would see.
    const QByteArray needle = search.toUtf8();
    const std::string_view text = document_.View();
    std::vector<TFindMatch> matches;
    {
        TTextFinder finder(text,
                           std::string_view(needle.constData(),
                                            static_cast<std::size_t>(needle.size())),
                           matchCase);
        while (const std::optional<TFindMatch> match = finder.Next(find_))
            matches.push_back(*match);
    }
    if (matches.empty())
        return 0;

    // The stretch from the first match to the end of the last is built anew and put in place
    // in one change: the editor component does work for the whole text at every change (it
    // counts the characters in front of it), so a change per match would cost the text's
    // length once per match.
    const QByteArray bytes = replacement.toUtf8();
    const std::string_view with(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::size_t from = matches.front().start;
    const std::size_t to = matches.back().start + matches.back().length;
    std::string stretch;
    stretch.reserve(to - from + matches.size() * with.size());
    std::vector<std::size_t> placed;  // where each replacement lands
    placed.reserve(matches.size());
    for (std::size_t pos = from; const TFindMatch& match : matches) {
        stretch.append(text.substr(pos, match.start - pos));
        placed.push_back(from + stretch.size());
        stretch.append(with);
        pos = match.start + match.length;
    }

    // The change would gather the marks (bookmarks, change bar) of the stretch's lines on its
    // first line: they are noted by the position of their line's start and put back after.
    using Sci = QsciScintillaBase;
    auto send = [this](unsigned int message, std::size_t wParam = 0, long lParam = 0) {
        return document_.Editor()->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
    };
    auto lineOf = [&send](std::size_t position) {
        return static_cast<std::size_t>(send(Sci::SCI_LINEFROMPOSITION, position));
    };
    // The next line at or after `line` that holds a mark, up to `last`; none is past `last`.
    auto markedFrom = [&send](std::size_t line, std::size_t last) {
        const long found = send(Sci::SCI_MARKERNEXT, line, -1);
        return found < 0 ? last + 1 : static_cast<std::size_t>(found);
    };
    const std::size_t firstLine = lineOf(from);
    const std::size_t lastLine = lineOf(to);
    const long firstMarks = send(Sci::SCI_MARKERGET, firstLine);
    struct TMarks {
        std::size_t position;  // the line's start, moved as the replacements move it
        long mask;
    };
    std::vector<TMarks> marks;
    for (std::size_t line = markedFrom(firstLine + 1, lastLine); line <= lastLine;
         line = markedFrom(line + 1, lastLine))
        marks.push_back({static_cast<std::size_t>(send(Sci::SCI_POSITIONFROMLINE, line)),
                         send(Sci::SCI_MARKERGET, line)});
    std::size_t next = 0;  // the first match not wholly before the mark
    for (TMarks& mark : marks) {
        while (next < matches.size() &&
               matches[next].start + matches[next].length <= mark.position)
            ++next;
        if (next < matches.size() && matches[next].start < mark.position) {
            // A line that starts inside a match starts after its replacement.
            mark.position = placed[next] + with.size();
        } else {
            // next > 0: the first match starts before the start of any later line.
            const TFindMatch& before = matches[next - 1];
            mark.position = placed[next - 1] + with.size() +
                            (mark.position - (before.start + before.length));
        }
    }

    document_.ChangeBar().SetPaused(true);  // the change bar is set below, for the replaced lines only
    send(Sci::SCI_SETTARGETRANGE, from, static_cast<long>(to));
    document_.Editor()->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(stretch.size()),
                            stretch.data());
    document_.ChangeBar().SetPaused(false);

    // Wherever the change left the gathered marks (further down, when the stretch began a
    // line), they are within the new stretch's lines.
    const std::size_t newLastLine = lineOf(from + stretch.size());
    for (std::size_t line = markedFrom(firstLine, newLastLine); line <= newLastLine;
         line = markedFrom(line + 1, newLastLine))
        send(Sci::SCI_MARKERDELETE, line, -1);
    send(Sci::SCI_MARKERADDSET, firstLine, firstMarks);
    for (const TMarks& mark : marks)
        send(Sci::SCI_MARKERADDSET, lineOf(mark.position), mark.mask);
    for (const std::size_t start : placed)
        document_.ChangeBar().MarkChanged(lineOf(start), lineOf(start + with.size()));
    send(Sci::SCI_GOTOPOS, from + stretch.size());
    return static_cast<int>(matches.size());
}

void TEditorSearch::dlgReplaceReplace()
{
    const QString replacement = dlgReplace_->ReplaceText();
    if (!find_.FindMatched)
        dlgReplaceFind();
    int replaced = 0;
    document_.Editor()->beginUndoAction();
    // The selection is replaced even when it is the user's own and the search found nothing.
    if (ReplaceSelection(replacement))
        ++replaced;
    find_.FindMatched = false;
    const long caret = document_.Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    document_.Editor()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    if (!dlgReplace_->ReplaceAll()) {
        document_.Editor()->endUndoAction();
        return;
    }
    // An empty replacement removes every match, not only the first.
    replaced += ReplaceRest(dlgReplace_->FindText(), replacement, dlgReplace_->MatchCase());
    find_.FindMatched = false;
    document_.Editor()->endUndoAction();
    Dialogs().Message(window_, QString::fromLatin1(MessageTitle),
                      replaced > 0 ? QString::number(replaced) + QStringLiteral(" replacements made.")
                                   : QStringLiteral("No replacements made."));
    dlgReplace_->close();
}

} // namespace mivo
