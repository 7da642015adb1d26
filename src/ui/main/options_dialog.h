// The options dialog: the application settings and both recent lists of the settings file.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <exception>
#include <string>

#include "project/project.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTreeWidget;

namespace mivo {

class TProjectState;

class TfrmDLGOptions : public QDialog {
    Q_OBJECT
public:
    // `settingsFile` is the file whose recent lists the page "Most Recently Used List's" edits.
    explicit TfrmDLGOptions(const std::string& settingsFile, QWidget* parent = nullptr);

    // Fills the controls from the settings and shows the first recent list.
    void SetSettings(const TSettings& settings);
    // The OK steps on the file: the list shown and the eight keys are written. Throws
    // TIniIoError when the settings file cannot be written.
    void WriteBack(const TSettings& settings);
    // Reports a settings file that cannot be read or written (its message names the path);
    // the same message is shown once per dialog, however many steps meet the same fault.
    void ReportError(const std::exception& error);
    // The settings as the controls hold them (the default document folder ends in "/").
    TSettings Settings() const;

public Q_SLOTS:
    void tvSelectorClick();
    // Writes the list shown back to its section, then shows the selector's list.
    void cboSelectorClick();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void deDefaultDocDirButtonClick();
    void deDefaultDocDirAcceptDirectory(const QString& directory);

private:
    // cboSelectorClick's work; throws TIniIoError when the settings file cannot be used.
    void SwitchList();
    // The section of the selector's item ("mivoGenMRU", "mivoGenTEMRU"); empty for none.
    QString SelectedSection() const;
    QStringList Lines() const;

    std::string settingsFile_;
    QString shownSection_;  // the section lbMRU shows; empty until the first switch
    QString lastError_;

    QTreeWidget* tvSelector_;
    QStackedWidget* nbSelector_;
    QCheckBox* chkClearOnProcess_;
    QLineEdit* deDefaultDocDir_;
    QLineEdit* txtDefaultAuthor_;
    QLineEdit* txtDefaultEMail_;
    QLineEdit* txtDefaultWebsite_;
    QCheckBox* chkDefaultMatch_;
    QCheckBox* chkDefaultOverwrite_;
    QCheckBox* chkDefaultRecurse_;
    QComboBox* cboSelector_;
    QListWidget* lbMRU_;
};

// actApplicationSettingsExecute: shows the options dialog. On OK the state's settings take the
// dialog's values and are written to the settings file, the list shown is written back, and
// `outputExtensions` becomes the stored history of output extensions (sorted, no blanks) for
// the main window's txtOutEXT; true then. Cancel changes nothing but the lists left earlier by
// switching the selector. A settings file that cannot be written is reported (with its path)
// through Dialogs().Message; the settings in memory keep the dialog's values, to be written at
// closing, and the result is false.
bool ShowOptionsDialog(QWidget* parent, TProjectState& state, QStringList& outputExtensions);

} // namespace mivo
