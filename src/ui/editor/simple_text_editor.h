// The simple text editor: a small modal window that edits a list of lines in a larger area
// than the dialog owning them, with its own New, Open, Save and Save As.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <string>

class QAction;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;

namespace mivo {

class TfrmDLGTextEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGTextEditor(QWidget* parent = nullptr);

    // The file last opened or saved here; empty at creation and after New.
    QString TextFileName() const { return textFileName_; }
    QString AboutText() const { return aboutText_; }
    void SetAboutText(const QString& text) { aboutText_ = text; }

    QStringList Lines() const;
    void SetLines(const QStringList& lines);

public Q_SLOTS:
    void FormCreate();
    void actFileNewExecute();
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actEditCutExecute();
    void actEditCopyExecute();
    void actEditPasteExecute();
    void actSettingsWordWrapExecute();
    void actHelpAboutExecute();

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QAction* NewAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                       const QString& themeIcon, const QString& bundledIcon);
    // Writes the lines to `path`; false after reporting the error.
    bool SaveTo(const QString& path);
    void ReportError(const std::string& message);

    QString textFileName_;
    QString aboutText_;
    std::string lineEnd_ = "\n";  // of the file opened last; new text gets LF

    QMenuBar* mnuTextEditor_ = nullptr;
    QToolBar* tbTextEditor_ = nullptr;
    QPlainTextEdit* memEdit_ = nullptr;

    QAction* actFileNew_ = nullptr;
    QAction* actFileOpen_ = nullptr;
    QAction* actFileSave_ = nullptr;
    QAction* actFileSaveAs_ = nullptr;
    QAction* actEditCut_ = nullptr;
    QAction* actEditCopy_ = nullptr;
    QAction* actEditPaste_ = nullptr;
    QAction* actSettingsWordWrap_ = nullptr;
    QAction* actHelpAbout_ = nullptr;
};

// Shows the editor on `lines` (which may be null) with the caption and the about text. On OK
// the lines become the edited ones and the result is true; Cancel leaves them as they were,
// even after New or Open in the window.
bool EditText(QWidget* parent, QStringList* lines, const QString& aboutText,
              const QString& caption);

} // namespace mivo
