// The project properties dialog: the descriptive properties, the notes, the settings the main
// window mirrors, and the project's custom tags ("MojoTags"). Properties, notes and settings
// take effect on OK; every tag command writes the project file at once.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <exception>
#include <string>

#include "project/project.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo {

class TProjectFile;
class TProjectState;

class TfrmDLGProperties : public QDialog {
    Q_OBJECT
public:
    // `projectFile` is the file the tag commands read and write.
    explicit TfrmDLGProperties(std::string projectFile, QWidget* parent = nullptr);

    // One row per name of "MojoTags", with the lines of its "Tag_" section.
    void LoadTagList(const TProjectFile& file);
    // Fills the pages from the project and the notes.
    void SetProject(const Project& project, const QStringList& notes);
    // `project` with the dialog's properties and settings.
    Project EditedProject(const Project& project) const;
    // The real lines of memNotes.
    QStringList Notes() const;

    // A row whose caption equals `name` after upper-casing both (ASCII letters only).
    bool TagExists(const QString& name) const;
    // Writes the captions of the rows, in list order, as "MojoTags". Throws TIniIoError.
    void SaveTagList();
    // Reports a file that cannot be read or written; the command it ends changed nothing more.
    void ReportError(const std::exception& error);
    void ReportError(const QString& message);

public Q_SLOTS:
    void tvSelectorClick();
    void txtMaskButtonClick();
    void txtCopyMaskButtonClick();
    void deSourceButtonClick();
    void deDestinationButtonClick();
    void btnAddTagClick();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void btnImportFromProjectClick();
    void ToolButton7Click();
    void ToolButton9Click();
    void ToolButton11Click();
    void btnTagContentsPasteClick();
    void btnTextEditorClick();

private:
    // Building the dialog, page by page.
    void CreateSelector();
    void CreateGeneralPage();
    void CreateNotesPage();
    void CreateSettingsPage();
    void CreateMojoTagsPage();

    // The work of the tag commands; each throws TIniIoError when the file cannot be used.
    void AddTag();
    void LoadSelectedTag();
    void SaveFieldsToSelectedTag();
    void DeleteSelectedTags();
    void ImportFromProject(const QString& sourceFile);

    // txtTagName without its "#" marks, put back into the box.
    QString TagNameFromBox();
    // memTagContents trimmed of blanks and control characters at both ends, put back.
    QStringList TrimmedContents();
    QTreeWidgetItem* AddTagRow(const QString& name, const QStringList& lines);
    QTreeWidgetItem* FirstSelectedRow() const;

    std::string projectFile_;

    QTreeWidget* tvSelector_ = nullptr;
    QStackedWidget* nbSelector_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QLineEdit* txtAuthor_ = nullptr;
    QLineEdit* txtSubject_ = nullptr;
    QLineEdit* txtEMail_ = nullptr;
    QLineEdit* txtWebsite_ = nullptr;
    QLineEdit* txtCopyright_ = nullptr;
    QLineEdit* txtTagLine_ = nullptr;
    QDateEdit* deCreated_ = nullptr;
    QDateEdit* deModified_ = nullptr;
    QLineEdit* txtTags_ = nullptr;
    QPlainTextEdit* memNotes_ = nullptr;
    QLineEdit* deSource_ = nullptr;
    QLineEdit* deDestination_ = nullptr;
    QLineEdit* txtMask_ = nullptr;
    QLineEdit* txtCopyMask_ = nullptr;
    QListWidget* lbOptions_ = nullptr;
    QLineEdit* txtOutExt_ = nullptr;
    QLineEdit* txtTagName_ = nullptr;
    QPlainTextEdit* memTagContents_ = nullptr;
    QTreeWidget* lvTags_ = nullptr;
};

// actFilePropertiesExecute: for a titled project, shows the dialog on the project (captured
// from the window first) and its file. On OK the tag list and the notes are written into the
// file as it now stands, the project takes the dialog's values, the window shows them and the
// project is saved; true then. Cancel keeps only the tag writes already made. An untitled
// project gets the warning "There is no filename!" and no dialog.
bool ShowPropertiesDialog(QWidget* parent, TProjectState& state);

} // namespace mivo
