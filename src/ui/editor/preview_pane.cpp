#include "ui/editor/preview_pane.h"

#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

#include "base/text_helpers.h"
#include "engine/tag_values.h"
#include "engine/text_preview.h"
#include "ui/editor/boiler_plate_panel.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/qsci.h"

namespace mivo {

namespace {

constexpr int MinimumWidth = 320;
constexpr double ShareOfWindow = 0.45;  // the pane's width when first shown beside the text
constexpr int NoteRows = 4;             // the notes list's height when it appears
// The longest one expansion may hold the window; ordinary templates of thousands of lines take
// a few milliseconds, only texts that keep including themselves come near it.
constexpr int ExpansionBudgetMs = 200;
// A text larger than this is previewed where the editor shows it: the lines on screen and this
// many around them. Expanding and showing a whole large text would hold the window far longer
// than a keystroke may.
constexpr std::size_t WholeTextBytes = 256 * 1024;
constexpr long LinesAroundScreen = 100;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The run writes CR LF (or each line's own end); the view wants plain line feeds.
QString DisplayText(const std::string& bytes)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

TPreviewPane::TPreviewPane(QMainWindow* window, const TEditorDocument& document,
                           const TBoilerPlatePanel& plates, const Project* project)
    : QDockWidget(tr("Preview"), window), document_(document), plates_(plates), project_(project)
{
    setObjectName(QStringLiteral("pnlPreview"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea |
                    Qt::BottomDockWidgetArea);

    splPreview_ = new QSplitter(Qt::Vertical, this);
    splPreview_->setObjectName(QStringLiteral("splPreview"));
    splPreview_->setChildrenCollapsible(false);

    memPreview_ = new QPlainTextEdit(splPreview_);
    memPreview_->setObjectName(QStringLiteral("memPreview"));
    memPreview_->setReadOnly(true);
    memPreview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memPreview_->setFont(document_.Editor()->font());
    memPreview_->setMinimumWidth(MinimumWidth);
    splPreview_->addWidget(memPreview_);

    lbPreviewNotes_ = new QListWidget(splPreview_);
    lbPreviewNotes_->setObjectName(QStringLiteral("lbPreviewNotes"));
    lbPreviewNotes_->setWordWrap(true);
    lbPreviewNotes_->hide();
    splPreview_->addWidget(lbPreviewNotes_);
    splPreview_->setStretchFactor(0, 4);
    splPreview_->setStretchFactor(1, 1);
    setWidget(splPreview_);

    tmrPreview_ = new QTimer(this);
    tmrPreview_->setObjectName(QStringLiteral("tmrPreview"));
    tmrPreview_->setSingleShot(true);
    tmrPreview_->setInterval(PreviewDelay);
    connect(tmrPreview_, &QTimer::timeout, this, &TPreviewPane::tmrPreviewTimer);
    connect(document_.Editor(), &QsciScintilla::textChanged, this,
            &TPreviewPane::synEditTextChanged);
    // A large text is previewed where it is shown, so scrolling moves the preview.
    connect(document_.Editor()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TPreviewPane::synEditScrolled);
    connect(this, &QDockWidget::visibilityChanged, this, &TPreviewPane::PaneVisibilityChanged);
}

void TPreviewPane::synEditTextChanged()
{
    // Hidden, the pane leaves typing alone; showing it catches up.
    if (isVisible())
        tmrPreview_->start();
}

void TPreviewPane::synEditScrolled()
{
    if (isVisible() && document_.Editor()->length() > static_cast<int>(WholeTextBytes))
        tmrPreview_->start();
}

void TPreviewPane::PaneVisibilityChanged(bool visible)
{
    if (!visible) {
        tmrPreview_->stop();
        return;
    }
    // Its first showing gives the pane room for real lines; later the user's width stays.
    if (!sized_ && !isFloating()) {
        sized_ = true;
        if (auto* window = qobject_cast<QMainWindow*>(parentWidget()))
            window->resizeDocks({this}, {static_cast<int>(window->width() * ShareOfWindow)},
                                Qt::Horizontal);
    }
    tmrPreview_->start();
}

TPreviewInput TPreviewPane::Input(std::string& sliceNote) const
{
    TPreviewInput input;
    if (project_)
        input.project = *project_;
    // The bytes where the component keeps them: no copy through a QString of the whole text.
    QsciScintilla* editor = document_.Editor();
    const std::string_view text = document_.View();
    const auto length = static_cast<long>(text.size());
    input.filePath = document_.FilePath();
    input.plate = document_.IsPlateFile();
    if (text.size() <= WholeTextBytes || input.plate) {
        input.text = std::string(text);
    } else {
        const long lines = editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
        const long top = editor->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                               editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
        const long first = std::max(0L, top - LinesAroundScreen);
        const long last = std::min(lines - 1, top + editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) +
                                                  LinesAroundScreen);
        const long from = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
        const long to = last + 1 < lines
                            ? editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, last + 1)
                            : length;
        input.text = std::string(text.substr(static_cast<std::size_t>(from),
                                             static_cast<std::size_t>(to - from)));
        sliceNote = "Lines " + FormatCount(first + 1) + " to " + FormatCount(last + 1) + " of " +
                    FormatCount(lines) + ": a text this large is previewed where it is shown";
    }
    input.budgetMs = ExpansionBudgetMs;
    if (input.plate) {
        input.plateName = plates_.CurrentPlateName();
        if (!input.plateName.empty())
            input.plateIndex = plates_.CurrentPlate();
    }
    return input;
}

void TPreviewPane::tmrPreviewTimer()
{
    tmrPreview_->stop();
    std::string sliceNote;
    const TPreviewInput input = Input(sliceNote);
    TPreview preview;
    if (input.plate && input.plateName.empty())
        preview.notes.push_back("No plate is selected.");
    else
        preview = ExpandPreview(input);
    if (!sliceNote.empty())
        preview.notes.insert(preview.notes.begin(), sliceNote);

    // The view keeps its place while the text under it changes (a slice starts at its top).
    const int vertical = sliceNote.empty() ? memPreview_->verticalScrollBar()->value() : 0;
    const int horizontal = memPreview_->horizontalScrollBar()->value();
    memPreview_->setPlainText(DisplayText(preview.text));
    memPreview_->verticalScrollBar()->setValue(vertical);
    memPreview_->horizontalScrollBar()->setValue(horizontal);

    lbPreviewNotes_->clear();
    for (const std::string& note : preview.notes)
        lbPreviewNotes_->addItem(Q(note));
    const bool appears = !preview.notes.empty() && lbPreviewNotes_->isHidden();
    lbPreviewNotes_->setVisible(!preview.notes.empty());
    if (appears) {
        // A few rows for the notes; the preview keeps the rest.
        const int rows = lbPreviewNotes_->fontMetrics().lineSpacing() * NoteRows +
                         2 * lbPreviewNotes_->frameWidth() + 4;
        const int total = splPreview_->height();
        splPreview_->setSizes({std::max(total - rows, 1), rows});
    }
}

} // namespace mivo
