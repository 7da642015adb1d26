/*
 * Builds a three-page options dialog and carries values between a TSettings object, the controls
 * and the settings file. The constructor creates the pages and connects the signals, SetSettings
 * fills the controls and Settings reads them back. The recent lists take another path: one list
 * widget serves both sections, shownSection_ remembers whose entries it holds, and SwitchList
 * stores those entries before it loads the next section. List edits therefore reach the file on a
 * selector change or in WriteBack, while the other settings are written in WriteBack alone.
 * ShowOptionsDialog runs the whole sequence and reports file errors.
 */
#include "ui/main/options_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/paths.h"
#include "base/text_helpers.h"
#include "project/ini_store.h"
#include "project/project_state.h"
#include "project/recent_list.h"
#include "project/settings.h"
#include "project/caption.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_page.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/tool_buttons.h"

namespace mivo {

namespace {

// The two item texts also act as keys: SelectedSection and the file pickers compare the selector's
// current text with them. A caption changed in one place only would leave its list without a
// section.
const QString ProjectFilesItem = QStringLiteral("Project Files");
const QString EditorFilesItem = QStringLiteral("Text Editor Files");
// Labels and patterns alternate between the bars, several patterns being parted by semicolons. The
// pickers pass these strings through QtFilter before use.
const QString ProjectFilter = QStringLiteral("mivoTextGen Projects|*.mgProj");
const QString EditorFilter = QStringLiteral(
    "All Known Types|*.mgTemplate;*.txt;*.lst;*.cfg;*.ing;*.dat;*.tmp;*.php;*.css;*.mgInc|"
    "mivoTextGen Template File|*.mgTemplate;*.mgInc|"
    "Plain Text|*.txt;*.lst;*.cfg;*.ini;*.html;*.htm;*.php;*.css|Any File|*.*");
const QString ErrorCaption = QString::fromLatin1(MessageCaption);

// Converts to UTF-8 std::string, keeping the order, so that SwitchList can compare the rows
// directly with the result of ReadRecentList.
TStringList ToStringList(const QStringList& lines)
{
    TStringList list;
    list.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        list.push_back(line.toStdString());
    return list;
}

using TPage = TDialogPage;

// The third argument drops the first two characters of the name, so "pgMRU" yields "lblMRUTitle".
// A page name therefore has to start with a two-character prefix.
TPage NewPage(const QString& name, const QString& title)
{
    TPage page = NewDialogPage(name, title, QStringLiteral("lbl") + name.mid(2) +
                                                QStringLiteral("Title"), QColor(0, 0, 128));
    // Captions are at least 120 pixels wide, wider where the desktop's font needs it, so
    // none is ever cut off.
    page.rows->setColumnMinimumWidth(0, 120);
    return page;
}

void AddRow(const TPage& page, const QString& caption, QWidget* control)
{
    AddDialogRow(page, caption, control);
}

constexpr auto NewEdit = NewNamedEdit;

QCheckBox* NewCheck(const QString& name, const QString& text)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(name);
    return check;
}

} // namespace

// Signals are connected only after the controls exist, and the first selection and list are set
// last, once everything the slots touch is in place.
TfrmDLGOptions::TfrmDLGOptions(const std::string& settingsFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settingsFile_(settingsFile)
{
    setObjectName(QStringLiteral("frmDLGOptions"));
    setWindowTitle(QStringLiteral("mivoTextGen :: Options"));
    resize(564, 289);
    PaintDialogAsPage(this);

    // The nodes must stand in the same order as the addWidget calls on nbSelector_ below, because
    // tvSelectorClick uses a node's index as the page index: 0 General, 1 Defaults, 2 the recent
    // lists.
    tvSelector_ = NewPageSelector(this,
                                  {{QStringLiteral("General"), QStyle::SP_FileDialogInfoView},
                                   {QStringLiteral("Defaults"), QStyle::SP_FileDialogContentsView},
                                   {QStringLiteral("Most Recently Used Lists"),
                                    QStyle::SP_FileDialogListView}},
                                  32, 192);
    tvSelector_->setFrameShape(QFrame::NoFrame);
    tvSelector_->setSelectionBehavior(QAbstractItemView::SelectRows);

    nbSelector_ = new QStackedWidget(this);
    nbSelector_->setObjectName(QStringLiteral("nbSelector"));

    const TPage pgGeneral = NewPage(QStringLiteral("pgGeneral"), QStringLiteral("General Options"));
    chkClearOnProcess_ =
        NewCheck(QStringLiteral("chkClearOnProcess"), QStringLiteral("Clear Log on Process Execution ? "));
    AddRow(pgGeneral, QStringLiteral("Clear On Process : "), chkClearOnProcess_);
    // The edit and its button share one container so that AddRow can place them as a single
    // control. The edit has the stretch factor and takes the spare width.
    auto* folderBox = new QWidget;
    auto* folderRow = new QHBoxLayout(folderBox);
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->setSpacing(0);
    deDefaultDocDir_ = NewEdit(QStringLiteral("deDefaultDocDir"));
    auto* folderButton = new QToolButton(folderBox);
    folderButton->setObjectName(QStringLiteral("deDefaultDocDirButton"));
    folderButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    folderButton->setToolTip(QStringLiteral("Select Default Document Save Directory"));
    folderRow->addWidget(deDefaultDocDir_, 1);
    folderRow->addWidget(folderButton);
    AddRow(pgGeneral, QStringLiteral("Document Dir : "), folderBox);
    pgGeneral.column->addStretch();
    nbSelector_->addWidget(pgGeneral.page);

    const TPage pgDefaults = NewPage(QStringLiteral("pgDefaults"), QStringLiteral("Defaults"));
    txtDefaultAuthor_ = NewEdit(QStringLiteral("txtDefaultAuthor"));
    txtDefaultEMail_ = NewEdit(QStringLiteral("txtDefaultEMail"));
    txtDefaultWebsite_ = NewEdit(QStringLiteral("txtDefaultWebsite"));
    chkDefaultMatch_ = NewCheck(QStringLiteral("chkDefaultMatch"),
                                QStringLiteral("Match Input Directory Structure ? "));
    chkDefaultOverwrite_ = NewCheck(QStringLiteral("chkDefaultOverwrite"),
                                    QStringLiteral("Overwrite Files In Destination ? "));
    chkDefaultRecurse_ = NewCheck(QStringLiteral("chkDefaultRecurse"),
                                  QStringLiteral("Recursively Search In Input Directory ? "));
    AddRow(pgDefaults, QStringLiteral("Default Author : "), txtDefaultAuthor_);
    AddRow(pgDefaults, QStringLiteral("Default E-Mail : "), txtDefaultEMail_);
    AddRow(pgDefaults, QStringLiteral("Default Website : "), txtDefaultWebsite_);
    AddRow(pgDefaults, QStringLiteral("Match Structure : "), chkDefaultMatch_);
    AddRow(pgDefaults, QStringLiteral("Overwrite : "), chkDefaultOverwrite_);
    AddRow(pgDefaults, QStringLiteral("Recursively Search : "), chkDefaultRecurse_);
    pgDefaults.column->addStretch();
    nbSelector_->addWidget(pgDefaults.page);

    const TPage pgMRU = NewPage(QStringLiteral("pgMRU"), QStringLiteral("Most Recently Used List's"));
    cboSelector_ = new QComboBox;
    cboSelector_->setObjectName(QStringLiteral("cboSelector"));
    // The order matters: SetSettings selects index 0 for the project files, and cboSelectorClick
    // returns to index 1 for the editor files.
    cboSelector_->addItems({ProjectFilesItem, EditorFilesItem});
    AddRow(pgMRU, QStringLiteral("Selector : "), cboSelector_);
    auto* tbMRU = new QToolBar(pgMRU.page);
    tbMRU->setObjectName(QStringLiteral("tbMRU"));
    tbMRU->setIconSize(QSize(22, 22));
    QToolButton* toolButton1 = AddToolButton(tbMRU, QStyle::SP_FileDialogNewFolder,
                                             QStringLiteral("ToolButton1"), QStringLiteral("Add"));
    QToolButton* toolButton2 = AddToolButton(tbMRU, QStyle::SP_BrowserReload,
                                             QStringLiteral("ToolButton2"),
                                             QStringLiteral("Change"));
    tbMRU->addSeparator();
    QToolButton* toolButton4 = AddToolButton(tbMRU, QStyle::SP_TrashIcon,
                                             QStringLiteral("ToolButton4"),
                                             QStringLiteral("Delete"));
    tbMRU->addSeparator();
    QToolButton* toolButton6 = AddToolButton(tbMRU, QStyle::SP_DialogResetButton,
                                             QStringLiteral("ToolButton6"),
                                             QStringLiteral("Remove missing files"));
    pgMRU.column->addWidget(tbMRU);
    lbMRU_ = new QListWidget(pgMRU.page);
    lbMRU_->setObjectName(QStringLiteral("lbMRU"));
    lbMRU_->setFrameShape(QFrame::NoFrame);
    // Several rows can be selected at once; ToolButton4Click deletes them together, while
    // ToolButton2Click changes the current row only.
    lbMRU_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pgMRU.column->addWidget(lbMRU_, 1);
    nbSelector_->addWidget(pgMRU.page);

    LayOutSelectorDialog(this, tvSelector_, nbSelector_);

    connect(tvSelector_, &QTreeWidget::itemSelectionChanged, this,
            &TfrmDLGOptions::tvSelectorClick);
    // QComboBox::activated fires when the user picks an item, not on setCurrentIndex. Code that
    // sets the index must call cboSelectorClick itself, and the reset after a failed switch does
    // not call the slot again.
    connect(cboSelector_, &QComboBox::activated, this, &TfrmDLGOptions::cboSelectorClick);
    connect(toolButton1, &QToolButton::clicked, this, &TfrmDLGOptions::ToolButton1Click);
    connect(toolButton2, &QToolButton::clicked, this, &TfrmDLGOptions::ToolButton2Click);
    connect(toolButton4, &QToolButton::clicked, this, &TfrmDLGOptions::ToolButton4Click);
    connect(toolButton6, &QToolButton::clicked, this, &TfrmDLGOptions::ToolButton6Click);
    connect(folderButton, &QToolButton::clicked, this,
            &TfrmDLGOptions::deDefaultDocDirButtonClick);

    // FormCreate: the first node and page, no list remembered, then the selector's list.
    tvSelector_->setCurrentItem(tvSelector_->topLevelItem(0));
    nbSelector_->setCurrentIndex(0);
    // With no section remembered, the first SwitchList loads without storing. A section name here
    // would make it compare the still empty lbMRU_ with the file and write the empty list over the
    // stored one.
    shownSection_.clear();
    cboSelectorClick();
}

// Can be called on a dialog whose constructor has already loaded a list: SwitchList then finds the
// rows unchanged, writes nothing and reads the same section again.
void TfrmDLGOptions::SetSettings(const TSettings& settings)
{
    txtDefaultAuthor_->setText(QString::fromStdString(settings.DefaultUser));
    txtDefaultEMail_->setText(QString::fromStdString(settings.DefaultEmail));
    txtDefaultWebsite_->setText(QString::fromStdString(settings.DefaultWebsite));
    chkClearOnProcess_->setChecked(settings.ClearOnProcess);
    chkDefaultMatch_->setChecked(settings.DefaultMatch);
    chkDefaultOverwrite_->setChecked(settings.DefaultOverwrite);
    chkDefaultRecurse_->setChecked(settings.DefaultRecurse);
    deDefaultDocDir_->setText(QString::fromStdString(WithBackslash(settings.DefaultDocDir)));
    cboSelector_->setCurrentIndex(0);
    cboSelectorClick();
}

// Starts from a default TSettings and fills it from the controls. ShowOptionsDialog replaces the
// whole state value with the result, so a new field without a line here would fall back to its
// default on OK.
TSettings TfrmDLGOptions::Settings() const
{
    TSettings settings;
    settings.DefaultUser = txtDefaultAuthor_->text().toStdString();
    settings.DefaultEmail = txtDefaultEMail_->text().toStdString();
    settings.DefaultWebsite = txtDefaultWebsite_->text().toStdString();
    settings.ClearOnProcess = chkClearOnProcess_->isChecked();
    settings.DefaultMatch = chkDefaultMatch_->isChecked();
    settings.DefaultOverwrite = chkDefaultOverwrite_->isChecked();
    settings.DefaultRecurse = chkDefaultRecurse_->isChecked();
    settings.DefaultDocDir = WithBackslash(deDefaultDocDir_->text().toStdString());
    return settings;
}

// Calls SwitchList directly, not cboSelectorClick, so that an exception reaches the caller. If the
// list cannot be stored, the settings keys are not written either.
void TfrmDLGOptions::WriteBack(const TSettings& settings)
{
    SwitchList();
    WriteSettingsKeys(settingsFile_, settings);
}

// Switches the page to match the tree; with no current node the page stays as it is.
void TfrmDLGOptions::tvSelectorClick()
{
    if (QTreeWidgetItem* node = tvSelector_->currentItem())
        nbSelector_->setCurrentIndex(tvSelector_->indexOfTopLevelItem(node));
}

void TfrmDLGOptions::cboSelectorClick()
{
    try {
        SwitchList();
    } catch (const std::exception& error) {
        // The edits stay on screen, under the selector item they belong to, so nothing is lost.
        const int shown = shownSection_ == QLatin1String(RecentEditorFilesSection) ? 1 : 0;
        // SwitchList changes shownSection_ only after its file steps, so here it still names the
        // rows on screen. If it is empty, no list was ever loaded and there is no item to go back
        // to.
        if (!shownSection_.isEmpty())
            cboSelector_->setCurrentIndex(shown);
        ReportError(error);
    }
}

// Stores the old list, reads the new one, and only then changes shownSection_ and lbMRU_. Both
// file steps can throw, so this order keeps the rows and their section paired. Going from project
// files to editor files, the rows are written under RecentProjectsSection before
// RecentEditorFilesSection is read.
void TfrmDLGOptions::SwitchList()
{
    if (!shownSection_.isEmpty()) {
        const std::string section = shownSection_.toStdString();
        const TStringList lines = ToStringList(Lines());
        // An unchanged list is not written again, so merely looking at the lists (and
        // cancelling) never touches the settings file.
        if (lines != ReadRecentList(settingsFile_, section))
            WriteRecentList(settingsFile_, section, lines);
    }
    // When called from WriteBack the selector has not moved, so this reads back the section just
    // stored.
    const QString next = SelectedSection();
    const TStringList entries =
        next.isEmpty() ? TStringList() : ReadRecentList(settingsFile_, next.toStdString());
    shownSection_ = next;
    lbMRU_->clear();
    for (const std::string& entry : entries)
        lbMRU_->addItem(QString::fromStdString(entry));
}

// Without a current item the text matches neither constant and the result is empty; SwitchList
// then shows an empty list and the following switch stores nothing.
QString TfrmDLGOptions::SelectedSection() const
{
    const QString item = cboSelector_->currentText();
    if (item == ProjectFilesItem)
        return QString::fromLatin1(RecentProjectsSection);
    if (item == EditorFilesItem)
        return QString::fromLatin1(RecentEditorFilesSection);
    return {};
}

// Returns the rows from top to bottom, which is the order SwitchList stores them in.
QStringList TfrmDLGOptions::Lines() const
{
    QStringList lines;
    for (int i = 0; i < lbMRU_->count(); ++i)
        lines << lbMRU_->item(i)->text();
    return lines;
}

// Keeps the latest message and drops an immediate repeat. If the file cannot be read, the
// constructor and SetSettings both fail in cboSelectorClick, yet the same text appears once.
void TfrmDLGOptions::ReportError(const std::exception& error)
{
    const QString message = QString::fromStdString(error.what());
    if (message == lastError_)
        return;
    lastError_ = message;
    // Errors can come before the dialog is shown or after it has closed; the message then belongs
    // to the parent window.
    Dialogs().Message(isVisible() ? this : parentWidget(), ErrorCaption, message);
}

// Changes the widget only; the file follows at the next SwitchList. A path already listed is not
// added twice, and a cancelled picker returns an empty name and adds nothing.
void TfrmDLGOptions::ToolButton1Click()
{
    if (cboSelector_->currentIndex() < 0)
        return;
    const QString filter =
        cboSelector_->currentText() == ProjectFilesItem ? ProjectFilter : EditorFilter;
    const QString fileName = Dialogs().OpenFileName(this, QStringLiteral("Select File(s)"),
                                                    QString(), QtFilter(filter));
    // Paths compare exactly, as the file system here does.
    if (!fileName.isEmpty() && lbMRU_->findItems(fileName, Qt::MatchExactly).isEmpty())
        lbMRU_->addItem(fileName);
}

void TfrmDLGOptions::ToolButton2Click()
{
    QListWidgetItem* item = lbMRU_->currentItem();
    // In an extended selection the current row can be deselected, so being current is not enough
    // to be changed.
    if (!item || !item->isSelected())
        return;
    const QString filter =
        cboSelector_->currentText() == ProjectFilesItem ? ProjectFilter : EditorFilter;
    const QString fileName = Dialogs().OpenFileName(this, QStringLiteral("Select File(s)"),
                                                    item->text(), QtFilter(filter));
    if (!fileName.isEmpty())
        item->setText(fileName);
}

void TfrmDLGOptions::ToolButton4Click()
{
    // Only an explicit Yes removes entries: closing the question keeps them.
    if (Ask(this, QStringLiteral("Are you sure?")) != TAskResult::Yes)
        return;
    // Runs from the last row up because takeItem moves the later rows down. With rows 1 and 2
    // selected, an upward count would remove row 1, find the old row 2 at index 1 and step past
    // it. takeItem also hands over ownership, hence the delete.
    for (int i = lbMRU_->count() - 1; i >= 0; --i)
        if (lbMRU_->item(i)->isSelected())
            delete lbMRU_->takeItem(i);
}

// Ignores the selection and drops each row whose path does not exist at this moment; a file on a
// drive that is not mounted counts as missing too.
void TfrmDLGOptions::ToolButton6Click()
{
    if (Ask(this, QStringLiteral("Are you sure?")) != TAskResult::Yes)
        return;
    for (int i = lbMRU_->count() - 1; i >= 0; --i)
        if (!QFileInfo::exists(lbMRU_->item(i)->text()))
            delete lbMRU_->takeItem(i);
}

void TfrmDLGOptions::deDefaultDocDirButtonClick()
{
    const QString directory = Dialogs().ExistingDirectory(
        this, QStringLiteral("Select Default Document Save Directory"), deDefaultDocDir_->text());
    if (!directory.isEmpty())
        deDefaultDocDirAcceptDirectory(directory);
}

// Uses the same WithBackslash step as SetSettings and Settings, so the field already shows the
// form that will be stored.
void TfrmDLGOptions::deDefaultDocDirAcceptDirectory(const QString& directory)
{
    deDefaultDocDir_->setText(QString::fromStdString(WithBackslash(directory.toStdString())));
}

bool ShowOptionsDialog(QWidget* parent, TProjectState& state, QStringList& outputExtensions)
{
    TfrmDLGOptions dialog(state.SettingsFile, parent);
    dialog.SetSettings(state.Settings);
    CentreOver(dialog, parent ? parent->window() : nullptr);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    // Taken before the write, so the values stay in memory even when WriteBack throws.
    state.Settings = dialog.Settings();
    try {
        dialog.WriteBack(state.Settings);
        // Cleared only after WriteBack has succeeded: a failed write leaves the caller's list as
        // it was.
        outputExtensions.clear();
        for (const std::string& extension : ReadOutputExtensions(state.SettingsFile))
            outputExtensions << QString::fromStdString(extension);
    } catch (const std::exception& error) {
        dialog.ReportError(error);
        return false;
    }
    return true;
}

} // namespace mivo
