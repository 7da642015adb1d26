// The editor's insert actions and selection transforms: the menus "Built-in &Tags" (with the
// custom tags submenu mnuCust), "&Insert", "&Boiler Plate" and "Se&lection". Each action puts
// the exact text of a tag, directive or plate command into the editor, or transforms the
// selected text in place; every prompt goes through the dialog seam, starts empty, and an
// empty answer or a cancelled dialog inserts nothing.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <string>
#include <vector>


class QAction;
class QMenu;
class QWidget;

namespace mivo {

struct Project;
class TEditorDocument;

// The folder that the include and shell directives are made relative to: the folder part of the
// project's source directory while a project is open, else the folder of the edited file, else
// empty; it ends in "/" when not empty.
std::string IncludeBaseFolder(const std::string& projectFileName, const std::string& sourceDir,
                              const std::string& currentFile);

// The insert actions other than the tags, one per entry of their action table; each QAction's
// objectName is the enumerator's name.
enum class TInsertAction {
    actVarSetVar,
    actMojoRandom,
    actMojoInclude,
    actMojoIncludeEXT,
    actMojoPrompt,
    actMojoShell,
    actMojoPromptFile,
    actMojoField,
    actMojoEachRow,
    actInsertFilename,
    actInsertDirectoryName,
    actInsertComputerName,
    actInsertUsername,
    actInsertDateTime,
    actInsertDate,
    actInsertTime,
    actBoilerSetTag,
    actBoilerRun,
    actBoilerShell,
    actBoilerData,
    actSelUppercase,
    actSelLowerCase,
    actSelTitleCase,
    actSelSentenceCase,
    actSelTrimLeft,
    actSelTrimAll,
    actSelTrimRight,
    actSelEncrypt,
    actSelDecrypt,
    actSelReverse,
    // Every built-in tag: each inserts its caption. Not one action but many, so not counted.
    actMojoTag,
};
inline constexpr std::size_t InsertActionCount = std::size_t(TInsertAction::actSelReverse) + 1;

class TInsertActions : public QObject {
    Q_OBJECT
public:
    // The actions are children of this object (objectName "act...") and edit `document`;
    // `project` is read at each insert (null: a project without a file). `window` parents the
    // dialogs and owns this object; the document and the project must outlive it.
    TInsertActions(TEditorDocument& document, const Project* project, QWidget* window);

    // Fill the window's (empty) menus from the one table. Any of them may be null. The tags
    // menu may already hold the window's own mnuCust; it is kept, and filled by the window
    // from the project file.
    void FillMenus(QMenu* tags, QMenu* insert, QMenu* boilerPlate, QMenu* selection);
    // One of them alone.
    void FillTagsMenu(QMenu* menu);
    void FillInsertMenu(QMenu* menu);
    void FillBoilerPlateMenu(QMenu* menu);
    void FillSelectionMenu(QMenu* menu);

    // FillTagsMenu creates the submenu, disabled, when the window has none.
    QMenu* CustomTagsMenu() const { return mnuCust_; }

    // Every action, for the window's own action list.
    QList<QAction*> Actions() const;
    QAction* Action(TInsertAction action) const { return actions_[std::size_t(action)]; }
    // Any action by its objectName, the tag actions included; null when there is none.
    QAction* Action(const char* name) const;

public Q_SLOTS:
    // Inserts the calling tag action's text (its caption).
    void actMojoTitleExecute();

    void actVarSetVarExecute();
    void actMojoRandomExecute();
    void actMojoIncludeExecute();
    void actMojoIncludeEXTExecute();
    void actMojoPromptExecute();
    void actMojoShellExecute();
    void actMojoFieldExecute();
    void actMojoEachRowExecute();

    void actInsertFilenameExecute();
    void actInsertDirectoryNameExecute();
    void actInsertComputerNameExecute();
    void actInsertUsernameExecute();
    void actInsertDateTimeExecute();
    void actInsertDateExecute();
    void actInsertTimeExecute();

    void actBoilerSetTagExecute();
    void actBoilerRunExecute();
    void actBoilerShellExecute();
    void actBoilerDataExecute();

    void actSelUppercaseExecute();
    void actSelLowerCaseExecute();
    void actSelTitleCaseExecute();
    void actSelSentenceCaseExecute();
    void actSelTrimLeftExecute();
    void actSelTrimAllExecute();
    void actSelTrimRightExecute();
    void actSelEncryptExecute();
    void actSelDecryptExecute();
    void actSelReverseExecute();

private:
    void CreateActions();
    // The input box; false when cancelled or answered empty.
    bool AskText(const char* caption, const QString& prompt, std::string& answer);
    // dlgImport; false when cancelled.
    bool ChooseFile(std::string& path);
    // The chosen file as the include and shell directives name it.
    std::string DirectivePath(const std::string& file) const;
    void Insert(const std::string& text);
    template <typename Transform>
    void TransformSelection(Transform transform);

    TEditorDocument& document_;
    const Project* project_;
    QWidget* window_;
    QMenu* mnuCust_ = nullptr;
    std::array<QAction*, InsertActionCount> actions_{};
    std::vector<QAction*> tagActions_;  // in the order of their table
};

} // namespace mivo
