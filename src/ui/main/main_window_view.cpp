// The project's window side (Show, Capture, caption, status), the periodic update, the first
// showing and closing.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTimer>

#include "project/caption.h"
#include "project/project_file.h"
#include "project/session.h"
#include "ui/common/window_place.h"
#include "ui/main/main_window.h"
#include "ui/main/small_dialogs.h"

namespace mivo {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

} // namespace

void TfrmMain::ShowProject()
{
    const Project& p = state_.project;
    // While this is set, txtTitleChange ignores the change signals raised by filling the boxes, so
    // showing a project does not mark it as edited.
    showing_ = true;
    txtTitle_->setText(Q(p.Title));
    txtAuthor_->setText(Q(p.Author));
    deSource_->setText(Q(p.SourceDir));
    deDestination_->setText(Q(p.DestDir));
    txtMask_->setText(Q(p.Mask));
    txtCopyMask_->setText(Q(p.CopyMask));
    // The order is that of the rows in lbOptions_: 0 Recurse, 1 MaintainDirs, 2 Overwrite.
    // CaptureProject reads the same rows by number, so a reordering has to be made in both places.
    const bool flags[] = {p.Recurse, p.MaintainDirs, p.Overwrite};
    for (int i = 0; i < 3; ++i)
        lbOptions_->item(i)->setCheckState(flags[i] ? Qt::Checked : Qt::Unchecked);
    txtOutEXT_->setCurrentText(Q(p.TempFileOutExt));
    showing_ = false;
}

// The reverse of ShowProject: each box shown there is read back here. It leaves the dirty flag
// alone.
void TfrmMain::CaptureProject()
{
    Project& p = state_.project;
    p.Title = S(txtTitle_->text());
    p.Author = S(txtAuthor_->text());
    p.SourceDir = S(deSource_->text());
    p.DestDir = S(deDestination_->text());
    p.Mask = S(txtMask_->text());
    p.Recurse = lbOptions_->item(0)->checkState() == Qt::Checked;
    p.MaintainDirs = lbOptions_->item(1)->checkState() == Qt::Checked;
    p.Overwrite = lbOptions_->item(2)->checkState() == Qt::Checked;
    p.TempFileOutExt = S(txtOutEXT_->currentText());
    p.CopyMask = S(txtCopyMask_->text());
}

// Holds only until the next tick of tmrUpdateTimer, which builds both texts again from the
// project.
void TfrmMain::SetCaption(const std::string& caption, const std::string& appTitle)
{
    setWindowTitle(Q(caption));
    appTitle_ = Q(appTitle);
    setWindowIconText(appTitle_);
}

void TfrmMain::SetStatusText(const std::string& text)
{
    sbarText_->setText(Q(text));
}

void TfrmMain::RecentProjectsChanged()
{
    BuildRecentProjectsMenu();
}

void TfrmMain::ShowWarning(const std::string& title, const std::string& text)
{
    mivo::ShowWarning(this, Q(title), Q(text));
}

void TfrmMain::SetStopEnabled(bool enabled)
{
    Action(TMainAction::actExeStop)->setEnabled(enabled);
    // During a run Go is the opposite of Stop. Outside a run Go is left as it is, for the
    // project's enabling rules to decide.
    if (running_)
        Action(TMainAction::actExeGo)->setEnabled(!enabled);
}

void TfrmMain::tmrUpdateTimer()
{
    const Project& p = state_.project;
    const bool titled = !p.FileName.empty();
    const QString name = QFileInfo(Q(p.FileName)).fileName();
    QString caption = QString::fromLatin1(WindowCaptionPrefix) + (titled ? name : QStringLiteral("Untitled"));
    if (p.Dirty)
        caption += QStringLiteral(" - *");
    // The timer comes round again and again, so the title is set only when it differs. A changed
    // "site.mgproj" gives the prefix, the name and " - *".
    if (windowTitle() != caption)
        setWindowTitle(caption);
    appTitle_ = titled ? name : QString::fromLatin1(MessageCaption);
    if (windowIconText() != appTitle_)
        setWindowIconText(appTitle_);

    // An untitled project cannot be edited, run, exported or given properties.
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtTitle_, txtAuthor_, lbOptions_, deSource_, deDestination_, txtMask_, txtOutEXT_,
             lbLog_, lblLogHint_})
        control->setEnabled(titled);
    // A tick during a run would enable again what SetRunning(true) has disabled, which is why a
    // run's host can stop the timer through SetUpdateTimerActive.
    EnableActionsForProject(titled, p.Dirty);
}

void TfrmMain::txtTitleChange()
{
    if (!showing_)
        state_.project.Dirty = true;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // After the window is on screen, so a warning of the load has its parent to sit on.
    if (state_.FirstShow)
        QTimer::singleShot(0, this, &TfrmMain::FormShow);
}

void TfrmMain::FormShow()
{
    // Tested again because a window shown twice before events run has two of these calls queued;
    // only the first may load.
    if (!state_.FirstShow)
        return;
    // Cleared before the load and also when there is nothing to load, so showing the window again
    // later never loads the argument a second time.
    state_.FirstShow = false;
    // Files of the editor never get here: the start-up sends them to the editor.
    if (arguments_.empty() || running_)
        return;
    LoadProject(state_, arguments_.front());
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // The run is on the stack below this event: it is stopped, and the window closes
        // when it has returned.
        state_.StopRequested = true;
        // Makes actExeGoExecute queue another close() once the run has returned. Until then Ask
        // and MayStart answer No without showing a question.
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    if (FormCloseQuery()) {
        event->accept();
        // The place is stored only when the window really goes, not when the close is refused.
        SaveWindowPlace(*this, state_.SettingsFile);
    } else {
        event->ignore();
    }
}

bool TfrmMain::FormCloseQuery()
{
    const Project& p = state_.project;
    bool save = false;
    // Only a changed project that has a file is asked about; an untitled one goes without a
    // question.
    if (p.Dirty && !p.FileName.empty()) {
        switch (AskSaveFirst(this)) {
        case TAskResult::Yes: save = true; break;
        case TAskResult::No: break;
        case TAskResult::Cancel: return false;  // the window stays, and nothing is written
        }
    }
    TStringList extensions;
    for (const QString& item : OutputExtensionList())
        extensions.push_back(S(item));
    // The session is closed after Yes, No and no question alike, with the extension list and the
    // current choice handed over. A false projectSaved keeps the window open.
    return CloseSession(state_, save, extensions, S(txtOutEXT_->currentText())).projectSaved;
}

} // namespace mivo
