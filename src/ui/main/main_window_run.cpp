// The main window as the run's host: Go and Stop, the running state, the progress bars and
// the questions a run asks.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QCursor>
#include <QProgressBar>
#include <QTimer>

#include "engine/processing_run.h"
#include "project/caption.h"
#include "project/project_lock.h"
#include "ui/common/dialog_seam.h"
#include "ui/main/log_model.h"
#include "ui/main/log_view_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/small_dialogs.h"
#include "ui/main/window_watch.h"

namespace mivo {

namespace {
// How often a run's progress bars move at most.
constexpr qint64 BarMilliseconds = 100;
} // namespace

void TfrmMain::actExeGoExecute()
{
    if (running_)
        return;
    // A run holds its project file while it goes, as an unattended one does: neither saves a
    // log over the other's.
    TProjectLock lock;
    if (!state_.project.FileName.empty()) {
        if (ProjectInUse(state_.project.FileName)) {
            ShowWarning(MessageCaption, ProjectInUseWarning(state_.project.FileName));
            return;
        }
        lock.Take(state_.project.FileName, TProjectLock::TMode::Exclusive);
    }
    std::string error;
    trust_.StartRun();
    if (watch_)
        watch_->RunStarting();
    const TRunOutcome outcome = mivo::actExeGoExecute(state_, *this, &error);
    // A run that failed has left running state too; make sure the window agrees.
    if (running_)
        SetRunning(false);
    if (watch_)
        watch_->RunEnded();
    if (!tmrUpdate_->isActive())
        tmrUpdate_->start();
    ApplyProgress();
    logModel_->Flush();
    lastModel_->Flush();
    if (outcome == TRunOutcome::Failed && !error.empty())
        ShowWarning(MessageCaption, error);
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        QTimer::singleShot(0, this, &TfrmMain::close);
    }
}

void TfrmMain::actExePreviewRunExecute()
{
    if (running_)
        return;
    // A preview is no run of the project: its logs and its saved state stay as they were.
    TLogLines log = state_.lbLog.Items();
    TLogLines last = state_.lbLast.Items();
    const bool dirty = state_.project.Dirty;
    std::vector<TPlannedOutput> planned;
    std::string error;
    const TRunOutcome outcome = PreviewRun(state_, *this, planned, &error);
    if (running_)
        SetRunning(false);
    if (!tmrUpdate_->isActive())
        tmrUpdate_->start();
    ApplyProgress();
    TStringList shown = state_.lbLast.Lines();
    state_.lbLog.Assign(std::move(log));
    state_.lbLast.Assign(std::move(last));
    state_.project.Dirty = dirty;
    logModel_->Flush();
    lastModel_->Flush();
    // Closed during the preview: the window goes without showing it.
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        QTimer::singleShot(0, this, &TfrmMain::close);
        return;
    }
    if (outcome == TRunOutcome::NotStarted)
        return;  // the run has said why
    if (outcome == TRunOutcome::Failed && !error.empty())
        ShowWarning(MessageCaption, error);
    shown.emplace_back();
    for (std::string& line : PlannedOutputLines(planned))
        shown.push_back(std::move(line));
    QStringList lines;
    lines.reserve(qsizetype(shown.size()));
    for (const std::string& line : shown)
        lines << QString::fromStdString(line);
    ShowLogView(this, lines, tr("Preview Run"));
}

void TfrmMain::FileRead(const std::string& path)
{
    if (watch_)
        watch_->FileRead(path);
}

void TfrmMain::actExeWatchExecute()
{
    if (!watch_)
        watch_ = new TWindowWatch(*this);
    const bool was = watch_->Watching();
    watch_->SetWatching(Action(TMainAction::actExeWatch)->isChecked());
    Action(TMainAction::actExeWatch)->setChecked(watch_->Watching());
    // A watch starts with a run, as on the command line.
    if (!was && watch_->Watching() && !running_)
        QTimer::singleShot(0, this, &TfrmMain::actExeGoExecute);
}

void TfrmMain::actExePreviewInBrowserExecute()
{
    PreviewInBrowser({});
}

void TfrmMain::PreviewInBrowser(const std::string& source)
{
    if (!watch_)
        watch_ = new TWindowWatch(*this);
    const bool was = watch_->Watching();
    const std::string address = watch_->PreviewAddress(source);
    Action(TMainAction::actExeWatch)->setChecked(watch_->Watching());
    if (!was && watch_->Watching() && !running_)
        QTimer::singleShot(0, this, &TfrmMain::actExeGoExecute);
    if (!address.empty())
        Desktop().OpenDocument(address);
}

void TfrmMain::actExeStopExecute()
{
    mivo::actExeStopExecute(state_, *this);
}

QProgressBar* TfrmMain::Bar(TProgressBar bar) const
{
    return bar == TProgressBar::Main ? pbar_ : pbarBoil_;
}

void TfrmMain::SetProgressMaximum(TProgressBar bar, int maximum)
{
    // A list of one or no entries gives a maximum of 0 or less; the bar then stays empty
    // instead of turning into a busy indicator.
    ApplyProgress(bar);
    QProgressBar* progress = Bar(bar);
    progress->setRange(0, maximum > 0 ? maximum : 1);
}

void TfrmMain::SetProgressPosition(TProgressBar bar, int position)
{
    // A bar repaints itself at once when its value moves; the run moves it per file, so the
    // value waits for the next time events run.
    pendingPosition_[bar == TProgressBar::Main ? 0 : 1] = position;
}

void TfrmMain::ApplyProgress(TProgressBar bar)
{
    int& pending = pendingPosition_[bar == TProgressBar::Main ? 0 : 1];
    if (pending < 0)
        return;
    QProgressBar* progress = Bar(bar);
    progress->setValue(std::clamp(pending, progress->minimum(), progress->maximum()));
    pending = -1;
}

void TfrmMain::ApplyProgress()
{
    ApplyProgress(TProgressBar::Main);
    ApplyProgress(TProgressBar::Boil);
}

void TfrmMain::SetProgressVisible(TProgressBar bar, bool visible)
{
    ApplyProgress(bar);
    Bar(bar)->setVisible(visible);
}

void TfrmMain::SetRunning(bool running)
{
    running_ = running;
    EnableActionsForRun(running);
    // Nothing may load another project under a run: it would go on in the new one's folders.
    EnableRecentMenus();
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtTitle_, txtAuthor_, lbOptions_, deSource_, deDestination_, txtMask_, txtOutEXT_,
             lblLogHint_})
        control->setEnabled(!running);
    // Painted at the next letting events run, which the run does right after entering and
    // leaving its running state (and the window does once the run has returned), together
    // with whatever else changed: a pump of its own here would repaint the whole window once
    // more for every run.
}

void TfrmMain::SetUpdateTimerActive(bool active)
{
    if (active)
        tmrUpdate_->start();
    else
        tmrUpdate_->stop();
}

TAskResult TfrmMain::Ask(const std::string& question)
{
    // Closed during a run: the run's last question (view the output?) is not for a user who
    // is leaving.
    if (closeAfterRun_)
        return TAskResult::No;
    return mivo::Ask(this, QString::fromStdString(question));
}

bool TfrmMain::InputBox(const std::string& caption, const std::string& prompt,
                        std::string& answer)
{
    QString value = QString::fromStdString(answer);
    if (!Dialogs().InputBox(this, QString::fromStdString(caption),
                            QString::fromStdString(prompt), value))
        return false;
    answer = value.toStdString();
    return true;
}

bool TfrmMain::PromptFile(const std::string& title, const std::string& filter,
                          std::string& path)
{
    const QString chosen = Dialogs().OpenFileName(this, QString::fromStdString(title),
                                                  QString::fromStdString(path),
                                                  QtFilter(QString::fromStdString(filter)));
    if (chosen.isEmpty())
        return false;
    path = chosen.toStdString();
    return true;
}

bool TfrmMain::OpenDocument(const std::string& path)
{
    if (TRunHost::OpenDocument(path))
        return true;
    ShowWarning(MessageCaption, "Could not open \"" + path +
                                    "\": no program of the desktop was found to open it.");
    return false;
}

bool TfrmMain::MayStart(const std::string& command)
{
    return trust_.MayStart(
        state_, command,
        [this](const std::string& question) {
            // Someone who closed the window during the run is not asked; nothing starts.
            if (closeAfterRun_)
                return TAskResult::No;
            return AskTrust(this, question);
        },
        [this](const std::string& reason) { ShowWarning(MessageCaption, reason); });
}

void TfrmMain::ProcessEvents()
{
    // A bar that moves repaints itself and the window behind it, which costs the run more than
    // hundreds of its lines; moving the bars a few times a second shows the progress as well.
    // The run's end applies whatever still waits.
    if (!barsMoved_.isValid() || barsMoved_.hasExpired(BarMilliseconds)) {
        ApplyProgress();
        barsMoved_.start();
    }
    // The list views hear of new log lines from their batch timer, which fires in here.
    QCoreApplication::processEvents();
}

void TfrmMain::popLogPopup(const QPoint& position)
{
    auto* source = qobject_cast<QWidget*>(sender());
    popLog_->popup(source ? source->mapToGlobal(position) : QCursor::pos());
}

void TfrmMain::ScrollLogToEnd()
{
    // The newest line is selected so that it is in view.
    const int rows = logModel_->rowCount();
    if (rows == 0)
        return;
    const QModelIndex last = logModel_->index(rows - 1);
    lbLog_->setCurrentIndex(last);
    lbLog_->scrollTo(last);
}

} // namespace mivo
