/*
 * Connects the engine's tag completion and tag checks to one editor component: its signals arrive
 * in the slots here, and lists, indicators and call tips go back as Scintilla messages. A change
 * of the text restarts a rest timer; when that fires, the text is checked slice by slice into
 * pending_, which replaces check_ after the last slice. Hover messages and link clicks read
 * check_. Completion runs apart from this at each typed character and shares only the cached tag
 * names with the checks. Positions are byte offsets in the whole text, so those relative to a line
 * or a slice are shifted before they are kept.
 */
#include "ui/editor/tag_assist.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>
#include "base/text_helpers.h"
#include "engine/data_file.h"
#include "engine/tag_values.h"
#include "project/project_file.h"
#include "ui/common/colour_contrast.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/editor_marks.h"
#include "ui/editor/qsci.h"

#include <algorithm>

namespace mivo {

namespace {

constexpr long ListRows = 12;
// Starting points only: ApplyColours passes both through ReadableOn against the editor's paper
// before use.
const QColor ProblemColour(208, 0, 0);
const QColor LinkColour(0, 64, 192);
constexpr int ProblemIndicator = IndicatorNumber(TEditorIndicator::Problem);
constexpr int LinkIndicator = IndicatorNumber(TEditorIndicator::Link);

using Sci = QsciScintillaBase;

} // namespace

// The editor becomes the parent and deletes this object with itself. The document and the project
// are only referred to, so both must outlive it.
TTagAssist::TTagAssist(const TEditorDocument& document, const Project* project,
                       int restMilliseconds)
    : QObject(document.Editor()), document_(document), project_(project),
      editor_(document.Editor()), tmrCheck_(new QTimer(this)),
      tmrSlice_(new QTimer(this))
{
    setObjectName(QStringLiteral("tagAssist"));
    tmrCheck_->setObjectName(QStringLiteral("tmrTagCheck"));
    tmrCheck_->setSingleShot(true);
    tmrCheck_->setInterval(restMilliseconds);
    connect(tmrCheck_, &QTimer::timeout, this, &TTagAssist::tmrCheckTimer);
    tmrSlice_->setObjectName(QStringLiteral("tmrTagCheckSlice"));
    tmrSlice_->setSingleShot(true);
    // Zero fires on the next pass of the event loop, which lets waiting keystrokes in between two
    // slices.
    tmrSlice_->setInterval(0);
    connect(tmrSlice_, &QTimer::timeout, this, &TTagAssist::tmrSliceTimer);

    editor_->SendScintilla(Sci::SCI_INDICSETSTYLE, ProblemIndicator, Sci::INDIC_SQUIGGLE);
    // A link shows itself when the pointer is over it.
    editor_->SendScintilla(Sci::SCI_INDICSETSTYLE, LinkIndicator, Sci::INDIC_HIDDEN);
    editor_->SendScintilla(Sci::SCI_INDICSETHOVERSTYLE, LinkIndicator, Sci::INDIC_PLAIN);
    // Scintilla's default dwell time is endless: without this no hover would ever be reported.
    editor_->SendScintilla(Sci::SCI_SETMOUSEDWELLTIME, HoverMilliseconds);

    connect(editor_, &QsciScintilla::textChanged, this, &TTagAssist::synEditTextChanged);
    connect(editor_, &QsciScintillaBase::SCN_CHARADDED, this, &TTagAssist::synEditCharAdded);
    connect(editor_, &QsciScintillaBase::SCN_AUTOCCHARDELETED, this, &TTagAssist::synEditCharDeleted);
    connect(editor_, &QsciScintilla::userListActivated, this, &TTagAssist::synEditListChosen);
    connect(editor_, &QsciScintillaBase::SCN_DWELLSTART, this, &TTagAssist::synEditDwellStart);
    connect(editor_, &QsciScintillaBase::SCN_DWELLEND, this, &TTagAssist::synEditDwellEnd);
    connect(editor_, &QsciScintillaBase::SCN_INDICATORCLICK, this,
            &TTagAssist::synEditIndicatorClicked);
    connect(editor_, &QsciScintillaBase::SCN_INDICATORRELEASE, this,
            &TTagAssist::synEditIndicatorReleased);
    editor_->installEventFilter(this);
    ApplyColours();
}

void TTagAssist::ApplyColours()
{
    const QPalette palette = editor_->palette();
    const QColor paper = palette.color(QPalette::Base);
    editor_->setIndicatorForegroundColor(ReadableOn(ProblemColour, paper), ProblemIndicator);
    editor_->setIndicatorHoverForegroundColor(ReadableOn(LinkColour, paper), LinkIndicator);
    // The component's own call tip is grey on white, too faint to read on any desktop: the
    // messages take the desktop's tool tip colours.
    const QColor tipPaper = palette.color(QPalette::ToolTipBase);
    editor_->setCallTipsBackgroundColor(tipPaper);
    editor_->setCallTipsForegroundColor(ReadableOn(palette.color(QPalette::ToolTipText), tipPaper));
    editor_->setCallTipsHighlightColor(ReadableOn(QColor(0, 0, 128), tipPaper));
}

// The view owns nothing, so take it afresh in each call and do not keep it across a change of the
// text.
std::string_view TTagAssist::Text() const
{
    return document_.View();
}

TTagAssist::TContext TTagAssist::Context() const
{
    TContext context;
    // A project whose FileName is empty counts as none, and the folder then comes from the edited
    // file.
    if (project_)
        context.projectFile = project_->FileName;
    if (!context.projectFile.empty())
        context.folder = ProjectFolderOf(context.projectFile);
    else if (!document_.FileName().isEmpty())
        context.folder = WithBackslash(PathFolder(document_.FilePath()));
    context.plate = document_.IsPlateFile();
    return context;
}

void TTagAssist::RefreshCustomTags(const TContext& context)
{
    const QFileInfo info(QString::fromStdString(context.projectFile));
    // Time and size are mixed so that a rewrite within the clock's resolution still shows: growing
    // from 100 to 101 bytes changes the shifted part from 104857600 to 105906176. A missing file
    // gives -1.
    const qint64 stamp = context.projectFile.empty() || !info.isFile()
                             ? -1
                             : info.lastModified().toMSecsSinceEpoch() ^ (info.size() << 20);
    // An untitled text without a project has the key the members start with (empty names, -1). The
    // test for an empty catalogue is what forces the first build there.
    if (!catalog_.empty() && context.projectFile == tagsFile_ && context.folder == dataFolder_ &&
        stamp == tagsStamp_)
        return;
    tagsFile_ = context.projectFile;
    tagsStamp_ = stamp;
    dataFolder_ = context.folder;
    customTags_ = ProjectCustomTagNames(context.projectFile);
    fieldNames_ = DataColumnsInFolder(context.folder);
    catalog_ = TagCatalog(customTags_, fieldNames_);
}

bool TTagAssist::ShowCompletion(bool asked)
{
    // This runs at every typed character; as long as the key is unchanged it costs a look at the
    // file's stamp, not a read.
    RefreshCustomTags(Context());
    const long caret = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
    const long lineStart = editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const std::string_view before =
        Text().substr(static_cast<std::size_t>(lineStart), static_cast<std::size_t>(caret - lineStart));
    auto completion = CompleteTag(before, catalog_, asked);
    if (!completion || completion->entries.empty()) {
        // Cleared along with the list, so ListEntries reports nothing and a late choice finds no
        // entry to insert.
        completion_ = {};
        if (editor_->SendScintilla(Sci::SCI_AUTOCACTIVE))
            editor_->SendScintilla(Sci::SCI_AUTOCCANCEL);
        return false;
    }
    // The component places its list on the screen under the caret and fails without one
    // there (a window moved partly off every screen).
    const QPoint at(static_cast<int>(editor_->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, caret)),
                    static_cast<int>(editor_->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, caret)));
    if (!QGuiApplication::screenAt(editor_->viewport()->mapToGlobal(at))) {
        completion_ = {};
        return false;
    }
    completion_ = std::move(*completion);
    // The engine saw only the caret's line: a start 5 bytes into a line that begins at 120 is kept
    // as 125.
    completion_.start += static_cast<std::size_t>(lineStart);
    // Kept so that later typing and deleting refresh the list in the mode it was opened in.
    asked_ = asked;
    std::string list;
    for (const TTagEntry& entry : completion_.entries) {
        if (!list.empty())
            list.push_back('\n');
        list += entry.label;
    }
    // Scintilla splits the list at spaces by default, which would break a label that contains one.
    // The settings here must precede the call that shows the list.
    editor_->SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, static_cast<long>('\n'));
    // Keeps the engine's order; by default Scintilla expects a list sorted alphabetically.
    editor_->SendScintilla(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_CUSTOM);
    editor_->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1L);
    editor_->SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, ListRows);
    // A user list inserts nothing itself: it only reports the choice, and synEditListChosen then
    // replaces the text.
    editor_->SendScintilla(Sci::SCI_USERLISTSHOW, ListId, list.c_str());
    return true;
}

// An asked-for list counts as asked for only while it is on screen. Once it has closed, the next
// letter is ordinary typing again.
void TTagAssist::synEditCharAdded(int character)
{
    // Each letter typed narrows the list; one that no tag continues closes it.
    ShowCompletion(asked_ && editor_->SendScintilla(Sci::SCI_AUTOCACTIVE));
    if (character == '=') {
        // A directive written out by hand gets its syntax shown as well.
        const long caret = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
        const long lineStart = editor_->SendScintilla(
            Sci::SCI_POSITIONFROMLINE, editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret));
        const std::string tip = DirectiveSyntaxBefore(Text().substr(
            static_cast<std::size_t>(lineStart), static_cast<std::size_t>(caret - lineStart)));
        if (!tip.empty()) {
            // Dropped first, or the end of an earlier hover would cancel this syntax tip.
            hovering_ = false;
            editor_->SendScintilla(Sci::SCI_CALLTIPSHOW, caret, tip.c_str());
        }
    }
}

// Scintilla sends this only while a list is open, so asked_ still describes that list and needs no
// further test.
void TTagAssist::synEditCharDeleted()
{
    ShowCompletion(asked_);
}

void TTagAssist::synEditListChosen(int id, const QString& text)
{
    if (id != ListId)
        return;
    const std::string label = text.toStdString();
    // The component hands back only the label, so the entry is looked up by it; with equal labels
    // the first wins.
    const auto chosen = std::find_if(completion_.entries.begin(), completion_.entries.end(),
                                     [&label](const TTagEntry& e) { return e.label == label; });
    if (chosen == completion_.entries.end())
        return;
    // A copy, because completion_ is emptied below while the entry is still needed.
    const TTagEntry entry = *chosen;
    const long start = static_cast<long>(completion_.start);
    long end = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // A tag typed in front of its own closing "#" keeps one.
    if (entry.caretBack == 0 && editor_->SendScintilla(Sci::SCI_GETCHARAT, end) == '#')
        ++end;
    completion_ = {};
    editor_->SendScintilla(Sci::SCI_SETTARGETSTART, start);
    editor_->SendScintilla(Sci::SCI_SETTARGETEND, end);
    editor_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<long>(entry.insert.size()),
                           entry.insert.c_str());
    // An insert of 12 bytes at 40 with caretBack 1 leaves the caret at 51, before its last byte;
    // with 0 it lands at 52, after it.
    const long caret = start + static_cast<long>(entry.insert.size() - entry.caretBack);
    editor_->SendScintilla(Sci::SCI_GOTOPOS, caret);
    if (!entry.callTip.empty()) {
        hovering_ = false;
        editor_->SendScintilla(Sci::SCI_CALLTIPSHOW, start, entry.callTip.c_str());
    }
}

// Stopping the slices matters beyond saving work: sliceAt_ belongs to the old text and could lie
// past the end of a shorter one, where the unsigned size arithmetic would wrap.
void TTagAssist::synEditTextChanged()
{
    // A check under way is of a text that is no more.
    tmrSlice_->stop();
    tmrCheck_->start();
}

// Scintilla fills with whichever indicator is current and wants a length, not an end: a piece from
// 10 to 14 is 4 bytes from 10.
void TTagAssist::Fill(int indicator, std::size_t start, std::size_t end)
{
    editor_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
    editor_->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<long>(start),
                           static_cast<long>(end - start));
}

void TTagAssist::tmrCheckTimer()
{
    // Also called directly, not just by the timer; a rest still running would otherwise repeat the
    // same check.
    tmrCheck_->stop();
    tmrSlice_->stop();
    const TContext context = Context();
    RefreshCustomTags(context);
    // The names are copied once per check, so that all slices are judged by the same tags even if
    // completion refreshes the cache in between.
    input_ = {};
    input_.folder = context.folder;
    input_.customTags = customTags_;
    input_.fieldNames = fieldNames_;
    input_.plate = context.plate;
    pending_ = {};
    sliceAt_ = 0;
    // The first slice runs at once, so a text of up to SliceBytes is fully checked when this
    // returns.
    tmrSliceTimer();
}

void TTagAssist::tmrSliceTimer()
{
    // A large text is checked a slice of whole lines at a time, with the window's events in
    // between, so a check never holds typing up for long; the count shows once all is checked.
    const std::string_view text = Text();
    std::size_t end = text.size();
    if (text.size() - sliceAt_ > SliceBytes) {
        // Cutting after a line break keeps each line whole. With 3000000 bytes and a break at
        // 1048600, the first slice ends at 1048601 and the next starts there. Without a further
        // break the slice takes all the rest.
        const std::size_t lineEnd = text.find('\n', sliceAt_ + SliceBytes);
        end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    }
    input_.text = text.substr(sliceAt_, end - sliceAt_);
    TTagCheck slice = CheckTags(input_);
    // The engine counts from the start of the slice, so its offsets are moved to the whole text.
    for (TTagProblem& problem : slice.problems) {
        problem.start += sliceAt_;
        problem.end += sliceAt_;
        pending_.problems.push_back(std::move(problem));
    }
    for (TTagLink& link : slice.links) {
        link.start += sliceAt_;
        link.end += sliceAt_;
        pending_.links.push_back(std::move(link));
    }
    // input_ lives on until the next slice, but the view may not survive an edit in between.
    input_.text = {};
    sliceAt_ = end;
    // Until the last slice is done, check_ and the indicators keep showing the previous result.
    if (end < text.size()) {
        tmrSlice_->start();
        return;
    }
    check_ = std::move(pending_);
    pending_ = {};

    const long length = static_cast<long>(text.size());
    // Old marks go from the whole text first, since filling only adds to what is there.
    for (const int indicator : {ProblemIndicator, LinkIndicator}) {
        editor_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
        editor_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L, length);
    }
    for (const TTagProblem& problem : check_.problems)
        Fill(ProblemIndicator, problem.start, problem.end);
    for (const TTagLink& link : check_.links)
        Fill(LinkIndicator, link.start, link.end);
    Q_EMIT ProblemsChanged(static_cast<int>(check_.problems.size()));
}

// The end is exclusive: a piece from 10 to 14 answers for 10 to 13. Where pieces overlap, the
// first found wins.
QString TTagAssist::ProblemAt(long position) const
{
    const auto at = static_cast<std::size_t>(position);
    for (const TTagProblem& problem : check_.problems)
        if (problem.start <= at && at < problem.end)
            return QString::fromStdString(problem.message);
    return {};
}

void TTagAssist::synEditDwellStart(int position, int /*x*/, int /*y*/)
{
    // Scintilla reports -1 when the pointer is not near any text. An open completion list takes
    // precedence over a hover message.
    if (position < 0 || editor_->SendScintilla(Sci::SCI_AUTOCACTIVE))
        return;
    const QString message = ProblemAt(position);
    if (message.isEmpty())
        return;
    hovering_ = true;
    const QByteArray bytes = message.toUtf8();
    editor_->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<long>(position), bytes.constData());
}

void TTagAssist::synEditDwellEnd(int /*position*/, int /*x*/, int /*y*/)
{
    // Only a tip opened by hovering is cancelled; a directive's syntax stays when the pointer
    // moves.
    if (hovering_)
        editor_->SendScintilla(Sci::SCI_CALLTIPCANCEL);
    hovering_ = false;
}

void TTagAssist::synEditIndicatorClicked(int /*position*/, int modifiers)
{
    // Set at every press, so a plain click also clears what an earlier Ctrl+click left.
    ctrlClicked_ = (modifiers & Sci::SCMOD_CTRL) != 0;
}

void TTagAssist::synEditIndicatorReleased(int position, int /*modifiers*/)
{
    // The release does not tell the keys held: the press did.
    const bool ctrl = ctrlClicked_;
    ctrlClicked_ = false;
    // Presses on a problem's indicator are reported here too, so the link indicator itself must be
    // present at the position.
    if (!ctrl ||
        !editor_->SendScintilla(Sci::SCI_INDICATORVALUEAT, LinkIndicator, static_cast<long>(position)))
        return;
    // The links of the text as it is now, not as it rested last.
    tmrCheckTimer();
    const auto at = static_cast<std::size_t>(position);
    for (const TTagLink& link : check_.links) {
        if (link.start <= at && at < link.end) {
            // The path leaves as a new QString and the walk ends right after, so a receiver that
            // starts another check does not disturb the loop.
            Q_EMIT LinkFollowed(QString::fromStdString(link.path));
            return;
        }
    }
}

bool TTagAssist::eventFilter(QObject* watched, QEvent* event)
{
    // Not consumed: the editor still handles its own palette change.
    if (watched == editor_ && event->type() == QEvent::PaletteChange)
        ApplyColours();
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
            ShowCompletion(/*asked=*/true);
            // Swallowed even when nothing is offered, so the component never acts on Ctrl+Space
            // itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mivo
