/*
 * A modal viewer for log lines that can also save them to a file or load another log in their
 * place. Lines given by the caller and lines read from a file both go through SetLines, which
 * fills and colours the list; the problems box in the tool bar follows the list's model by itself.
 * Saving reads the lines back from the list through Lines, so what is written is whatever was
 * loaded last.
 */
#include "ui/main/log_view_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/text_helpers.h"
#include "base/atomic_file.h"
#include "project/caption.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/readable_colour.h"
#include "ui/main/log_problems.h"

namespace mivo {

namespace {

// Description and pattern parted by a bar; QtFilter converts it at each use before a file dialog
// gets it.
const QString LogFilter = QStringLiteral("Log Files|*.log");
const QString ErrorCaption = QString::fromLatin1(MessageCaption);

} // namespace

TfrmDLGLogView::TfrmDLGLogView(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmDLGLogView"));
    setWindowTitle(QStringLiteral("View Last Processing Log"));
    resize(953, 613);

    tbViewLog_ = new QToolBar(this);
    tbViewLog_->setObjectName(QStringLiteral("tbViewLog"));
    tbViewLog_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QAction* saveLog = tbViewLog_->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                             QStringLiteral("Save Log"));
    saveLog->setObjectName(QStringLiteral("actSaveLog"));
    // The tool bar makes its own button for the action, so the button gets a separate object name.
    tbViewLog_->widgetForAction(saveLog)->setObjectName(QStringLiteral("btnSaveLog"));
    QAction* openLog = tbViewLog_->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                             QStringLiteral("Open Log"));
    openLog->setObjectName(QStringLiteral("actOpenLog"));
    tbViewLog_->widgetForAction(openLog)->setObjectName(QStringLiteral("btnOpenLog"));
    connect(saveLog, &QAction::triggered, this, &TfrmDLGLogView::btnSaveLogClick);
    connect(openLog, &QAction::triggered, this, &TfrmDLGLogView::btnOpenLogClick);

    lbLog_ = new QListWidget(this);
    lbLog_->setObjectName(QStringLiteral("lbLog"));
    lbLog_->setFrameShape(QFrame::NoFrame);
    lbLog_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font(QStringLiteral("Courier New"));
    // The hint makes Qt look for another fixed-width font where Courier New is not installed.
    font.setStyleHint(QFont::Monospace);
    lbLog_->setFont(font);
    KeepReadable(lbLog_, QPalette::Text, QColor(0, 0, 128), QPalette::Base);
    tbViewLog_->addSeparator();
    // The box connects to the list's model in its constructor, so the list must exist by now,
    // though it may still be empty.
    tbViewLog_->addWidget(new TLogProblemsBox(lbLog_, tbViewLog_));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // Both only close the viewer: it changes nothing for its caller.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(tbViewLog_);
    // The stretch of 1 gives the list all the spare height when the dialog grows.
    layout->addWidget(lbLog_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 0, 6, 0);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
}

// Clearing resets the model, which sets the problems box back to zero, and adding the items makes
// it count the new lines. The colours are set afterwards, item by item, against the list's Base
// colour at that moment; a line that is neither error nor warning gets an empty value and so keeps
// the list's own text colour.
void TfrmDLGLogView::SetLines(const QStringList& lines)
{
    lbLog_->clear();
    lbLog_->addItems(lines);
    for (int row = 0; row < lbLog_->count(); ++row) {
        QListWidgetItem* item = lbLog_->item(row);
        item->setData(Qt::ForegroundRole, LogKindForeground(LogLineKind(item->text().toStdString()),
                                                            lbLog_->palette().color(QPalette::Base)));
    }
}

// Goes through the items and not the visible rows, so lines hidden by the problems box are
// included and a save writes the whole log even while the box is ticked.
QStringList TfrmDLGLogView::Lines() const
{
    QStringList lines;
    lines.reserve(lbLog_->count());
    for (int i = 0; i < lbLog_->count(); ++i)
        lines << lbLog_->item(i)->text();
    return lines;
}

void TfrmDLGLogView::btnSaveLogClick()
{
    const QString fileName = Dialogs().SaveFileName(this, QStringLiteral("Save Log As"), QString(),
                                                    QtFilter(LogFilter), QStringLiteral(".log"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    TStringList lines;
    for (const QString& line : Lines())
        lines.push_back(line.toStdString());
    // An exported log is a text for Linux tools: LF line ends.
    const std::string text = JoinLines(lines, "\n");
    // Receives the cause of a failed write, for the message below.
    std::string reason;
    if (!WriteFileAtomically(fileName.toStdString(), text, &reason, /*sync=*/true)) {
        Dialogs().Message(this, ErrorCaption,
                          QStringLiteral("Cannot write \"%1\": %2")
                              .arg(fileName, QString::fromStdString(reason)));
    }
}

void TfrmDLGLogView::btnOpenLogClick()
{
    const QString fileName = Dialogs().OpenFileName(this, QStringLiteral("Open Log"), QString(),
                                                    QtFilter(LogFilter));
    if (fileName.isEmpty())
        return;
    // Opened without QIODevice::Text, so the bytes arrive unchanged and the line ends are left to
    // SplitLines.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs().Message(this, ErrorCaption,
                          QStringLiteral("Cannot read \"%1\": %2")
                              .arg(fileName, file.errorString()));
        // Leaves before SetLines, so the log on screen stays when the file cannot be opened.
        return;
    }
    // Kept in a local because the string_view below points into its bytes and does not own them.
    const QByteArray content = file.readAll();
    QStringList lines;
    for (const std::string& line : SplitLines(std::string_view(content.constData(),
                                                               std::size_t(content.size()))))
        lines << QString::fromStdString(line);
    SetLines(lines);
}

// An empty title keeps the one set in the constructor. The dialog lives on the stack and is filled
// before it runs; its result is ignored, as OK and Cancel mean the same here.
void ShowLogView(QWidget* parent, const QStringList& lines, const QString& title)
{
    TfrmDLGLogView dialog(parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.SetLines(lines);
    CentreOnScreen(dialog);
    Dialogs().ExecDialog(dialog);
}

} // namespace mivo
