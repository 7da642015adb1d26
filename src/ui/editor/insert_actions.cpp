/*
 * Turns one table of menu rows into the editor's tag, insert, boiler-plate and selection actions
 * and carries them out on the document. The constructor makes an action for every action row; the
 * fill methods walk the same table again to hang those actions into menus, so for the tag rows the
 * table's order ties the two passes together. A triggered insert asks through the dialogs for what
 * it needs, builds its text and hands it to Insert. The selection commands go through
 * TransformSelection instead, which rewrites the selected bytes. A cancelled or empty answer
 * leaves the document as it was.
 */
#include "ui/editor/insert_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/paths.h"
#include "base/relative_path.h"
#include "base/system_info.h"
#include "base/text_helpers.h"
#include "base/text_transforms.h"
#include "project/caption.h"
#include "project/project.h"
#include "project/project_sections.h"
#include "ui/common/action_table.h"
#include "ui/common/dialog_seam.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/editor_icons.h"

namespace mivo {

namespace {

// toStdString gives UTF-8, the encoding in which the editor component holds its text, so the
// result can go into the document as it is.
std::string S(const QString& s) { return s.toStdString(); }

using TRow = TActionRow<TInsertAction, TInsertActions>;

// The entry of an action begins with its id and its name, spelled once.
#define ACTION(id) TInsertAction::id, #id
// The tag actions. Each inserts its caption; the tag engine's own spellings are used
// ("#COPYWRITE#", "#MODIFED#"), so that every inserted tag is one the expansion replaces.
#define TAG(menu, name, tag)                                                                      \
    {TInsertAction::actMojoTag, name, menu, "MojoTags", tag, {},                                  \
     &TInsertActions::actMojoTitleExecute, "tag", "properties"}

// The menus the window hands over (mnuTags, mnuInsert, mnuBoilerPlate, mnuSelection), in the
// order they show.
const TRow menuRows[] = {
    TRow::Menu("mnuTags", "mnuMojoProject", "Project"),
    TAG("mnuMojoProject", "actMojoTitle", "#TITLE#"),
    TAG("mnuMojoProject", "actMojoAuthor", "#AUTHOR#"),
    TAG("mnuMojoProject", "actMojoSubject", "#SUBJECT#"),
    TAG("mnuMojoProject", "actMojojEmail", "#EMAIL#"),
    TAG("mnuMojoProject", "actMojoWebSite", "#WEBSITE#"),
    TAG("mnuMojoProject", "actMojoCopyright", "#COPYWRITE#"),
    TAG("mnuMojoProject", "actMojoTagLine", "#TAGLINE#"),
    TAG("mnuMojoProject", "actMojoTags", "#TAGS#"),
    TAG("-mnuMojoProject", "actMojoCreated", "#CREATED#"),
    TAG("mnuMojoProject", "actMojoModified", "#MODIFED#"),
    TAG("-mnuMojoProject", "actMojoNotes", "#NOTES#"),
    TAG("-mnuMojoProject", "actMojoSourceDir", "#SOURCEDIR#"),
    TAG("mnuMojoProject", "actMojoDestDir", "#DESTDIR#"),
    TAG("mnuMojoProject", "actMojoMask", "#MASK#"),
    TRow::Menu("mnuTags", "mnuMojoDirectories", "D&irectories"),
    TAG("mnuMojoDirectories", "actMojoWinDir", "#WINDIR#"),
    TAG("mnuMojoDirectories", "actMojoAppData", "#APPDATA#"),
    TAG("mnuMojoDirectories", "actMojoDesktop", "#DESKTOP#"),
    TAG("mnuMojoDirectories", "actMojoPersonal", "#Personal#"),
    TAG("mnuMojoDirectories", "actMojoStartUp", "#STARTUP#"),
    TAG("mnuMojoDirectories", "actMojoFonts", "#FONTS#"),
    TAG("mnuMojoDirectories", "actMojoHistory", "#HISTORY#"),
    TAG("mnuMojoDirectories", "actMojoRecent", "#RECENT#"),
    TAG("mnuMojoDirectories", "actMojoStartMenu", "#STARTMENU#"),
    TAG("mnuMojoDirectories", "actMojoFavorites", "#FAVORITES#"),
    TAG("mnuMojoDirectories", "actMojoCache", "#CACHE#"),
    TAG("mnuMojoDirectories", "actMojoCookies", "#COOKIES#"),
    TAG("mnuMojoDirectories", "actMojoMyMusic", "#MYMUSIC#"),
    TAG("mnuMojoDirectories", "actMojoMyPictures", "#MYPICTURES#"),
    TAG("mnuMojoDirectories", "actMojoMyVideo", "#MYVIDEO#"),
    TAG("mnuMojoDirectories", "actMojoPrograms", "#PROGRAMS#"),
    TAG("mnuMojoDirectories", "actMojoSendTo", "#SENDTO#"),
    TAG("mnuMojoDirectories", "actMojoTemplates", "#TEMPLATES#"),
    TAG("mnuMojoDirectories", "actMojoSysDrive", "#SYSDRIVE#"),
    TAG("mnuMojoDirectories", "actMojoSD", "#SD#"),
    TRow::Menu("mnuTags", "mnuMojoFiles", "&Files"),
    TAG("mnuMojoFiles", "actMojoTempFile", "#TEMPFILE#"),
    TRow::Menu("mnuTags", "mnuMojoSystem", "&System"),
    TAG("mnuMojoSystem", "actMojoUser", "#USER#"),
    TAG("mnuMojoSystem", "actMojoComputer", "#COMPUTER#"),
    TRow::Menu("mnuTags", "mnuMojoDateTime", "&Date/Time"),
    TAG("mnuMojoDateTime", "actMojoStamp", "#STAMP#"),
    TAG("mnuMojoDateTime", "actMojoDateTime", "#DATETIME#"),
    TAG("-mnuMojoDateTime", "actMojoDate", "#DATE#"),
    TAG("mnuMojoDateTime", "actMojoTime", "#TIME#"),
    TAG("-mnuMojoDateTime", "actMojoDay", "#DAY#"),
    TAG("mnuMojoDateTime", "actMojoMonth", "#MONTH#"),
    TAG("mnuMojoDateTime", "actMojoYear", "#YEAR#"),
    TAG("-mnuMojoDateTime", "actMojoDayMonthYear", "#DAYMONTHYEAR#"),
    TAG("mnuMojoDateTime", "actMojoYearMonthDay", "#YEARMONTHDAY#"),
    TAG("-mnuMojoDateTime", "actMojoHour", "#HOUR#"),
    TAG("mnuMojoDateTime", "actMojoMinute", "#MINUTE#"),
    TAG("mnuMojoDateTime", "actMojoSecond", "#SECOND#"),
    TAG("-mnuMojoDateTime", "actMojoHourMin", "#HOURMIN#"),
    TAG("mnuMojoDateTime", "actMojoHourMinute", "#HOURMINUTE#"),
    TAG("-mnuMojoDateTime", "actMojoDayOfWeek", "#DAYOFWEEK#"),
    TRow::Menu("-mnuTags", "mnuMojoVariables", "&Variables"),
    TAG("mnuMojoVariables", "actVar00", "#VAR0#"),
    TAG("mnuMojoVariables", "actVar01", "#VAR1#"),
    TAG("mnuMojoVariables", "actVar02", "#VAR2#"),
    TAG("mnuMojoVariables", "actVar03", "#VAR3#"),
    TAG("mnuMojoVariables", "actVar04", "#VAR4#"),
    TAG("mnuMojoVariables", "actVar05", "#VAR5#"),
    TAG("mnuMojoVariables", "actVar06", "#VAR6#"),
    TAG("mnuMojoVariables", "actVar07", "#VAR7#"),
    TAG("mnuMojoVariables", "actVar08", "#VAR8#"),
    TAG("mnuMojoVariables", "actVar09", "#VAR9#"),
    TRow::Menu("-mnuTags", "mnuCust", "&Custom Tags"),
    {ACTION(actVarSetVar), "-mnuTags", "Variables", "#SETVAR", {},
     &TInsertActions::actVarSetVarExecute, "", ""},
    {ACTION(actMojoRandom), "mnuTags", "Special MojoTag", "#RANDOM", {},
     &TInsertActions::actMojoRandomExecute, "", ""},
    {ACTION(actMojoInclude), "-mnuTags", "Special MojoTag", "#INCLUDE", {},
     &TInsertActions::actMojoIncludeExecute, "", ""},
    {ACTION(actMojoIncludeEXT), "mnuTags", "Special MojoTag", "#INCLUDEEXT", {},
     &TInsertActions::actMojoIncludeEXTExecute, "", ""},
    {ACTION(actMojoPrompt), "-mnuTags", "Special MojoTag", "#PROMPT", {},
     &TInsertActions::actMojoPromptExecute, "", ""},
    {ACTION(actMojoShell), "mnuTags", "Special MojoTag", "#SHELL", {},
     &TInsertActions::actMojoShellExecute, "", ""},
    {ACTION(actMojoPromptFile), "-mnuTags", "Special MojoTag", "#PROMPTFILE#", {},
     &TInsertActions::actMojoTitleExecute, "", ""},
    {ACTION(actMojoField), "-mnuTags", "Special MojoTag", "#FIELD", {},
     &TInsertActions::actMojoFieldExecute, "", ""},
    {ACTION(actMojoEachRow), "mnuTags", "Special MojoTag", "#EACHROW", {},
     &TInsertActions::actMojoEachRowExecute, "", ""},

    // Alt+F opens the File menu: the file name goes beside the other Shift+Alt inserts.
    {ACTION(actInsertFilename), "mnuInsert", "Insert", "&Filename",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F),
     &TInsertActions::actInsertFilenameExecute, "", ""},
    {ACTION(actInsertDirectoryName), "mnuInsert", "Insert", "Directory Name",
     QKeySequence(Qt::ALT | Qt::Key_D),
     &TInsertActions::actInsertDirectoryNameExecute, "", ""},
    {ACTION(actInsertComputerName), "-mnuInsert", "Insert", "&Computer Name",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_C),
     &TInsertActions::actInsertComputerNameExecute, "", ""},
    {ACTION(actInsertUsername), "mnuInsert", "Insert", "&Username",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_U),
     &TInsertActions::actInsertUsernameExecute, "", ""},
    {ACTION(actInsertDateTime), "-mnuInsert", "Insert", "Date/Time",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_D),
     &TInsertActions::actInsertDateTimeExecute, "", ""},
    {ACTION(actInsertDate), "mnuInsert", "Insert", "Date",
     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
     &TInsertActions::actInsertDateExecute, "", ""},
    {ACTION(actInsertTime), "mnuInsert", "Insert", "Time",
     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T),
     &TInsertActions::actInsertTimeExecute, "", ""},

    {ACTION(actBoilerSetTag), "mnuBoilerPlate", "Boiler", "SetTag", {},
     &TInsertActions::actBoilerSetTagExecute, "", ""},
    {ACTION(actBoilerRun), "mnuBoilerPlate", "Boiler", "Run", {},
     &TInsertActions::actBoilerRunExecute, "", ""},
    {ACTION(actBoilerShell), "mnuBoilerPlate", "Boiler", "Shell", {},
     &TInsertActions::actBoilerShellExecute, "", ""},
    {ACTION(actBoilerData), "mnuBoilerPlate", "Boiler", "Data", {},
     &TInsertActions::actBoilerDataExecute, "", ""},

    TRow::Menu("mnuSelection", "mnuSelChangeCase", "&Change Case"),
    {ACTION(actSelUppercase), "mnuSelChangeCase", "Selection", "Uppercase", {},
     &TInsertActions::actSelUppercaseExecute, "", ""},
    {ACTION(actSelLowerCase), "mnuSelChangeCase", "Selection", "Lowercase", {},
     &TInsertActions::actSelLowerCaseExecute, "", ""},
    {ACTION(actSelTitleCase), "-mnuSelChangeCase", "Selection", "Title Case", {},
     &TInsertActions::actSelTitleCaseExecute, "", ""},
    {ACTION(actSelSentenceCase), "mnuSelChangeCase", "Selection", "Sentence Case", {},
     &TInsertActions::actSelSentenceCaseExecute, "", ""},
    TRow::Menu("-mnuSelection", "mnuSelTrim", "&Trim"),
    {ACTION(actSelTrimLeft), "mnuSelTrim", "Selection", "Trim - &Left", {},
     &TInsertActions::actSelTrimLeftExecute, "", ""},
    {ACTION(actSelTrimAll), "mnuSelTrim", "Selection", "Trim - &All", {},
     &TInsertActions::actSelTrimAllExecute, "", ""},
    {ACTION(actSelTrimRight), "mnuSelTrim", "Selection", "Trim - &Right", {},
     &TInsertActions::actSelTrimRightExecute, "", ""},
    TRow::Menu("-mnuSelection", "mnuSelEncryption", "&Encryption"),
    {ACTION(actSelEncrypt), "mnuSelEncryption", "Selection", "&Encrypt", {},
     &TInsertActions::actSelEncryptExecute, "", ""},
    {ACTION(actSelDecrypt), "mnuSelEncryption", "Selection", "&Decrypt", {},
     &TInsertActions::actSelDecryptExecute, "", ""},
    {ACTION(actSelReverse), "-mnuSelection", "Selection", "&Reverse", {},
     &TInsertActions::actSelReverseExecute, "", ""},
};
#undef TAG
#undef ACTION

// The text an action inserts is kept beside its caption.
constexpr const char* InsertedText = "insertedText";

} // namespace

// Picks the folder that directive paths are written against. A project with a file name decides by
// its source folder, even when a file is open; otherwise the edited file's own folder counts. With
// neither, as for an untitled text without a project, the folder handed to WithBackslash is empty.
std::string IncludeBaseFolder(const std::string& projectFileName, const std::string& sourceDir,
                              const std::string& currentFile)
{
    std::string folder;
    // Both branches cut after the last slash: "/work/site/index.html" gives "/work/site/". Without
    // a slash rfind returns npos, and npos + 1 wraps round to 0, so the folder stays empty. What
    // follows the last slash of sourceDir is dropped too, so its last folder counts only when the
    // path ends in a slash.
    if (!projectFileName.empty())
        folder = sourceDir.substr(0, sourceDir.rfind('/') + 1);
    else if (!currentFile.empty())
        folder = currentFile.substr(0, currentFile.rfind('/') + 1);
    return WithBackslash(folder);
}

// The document is held by reference and must outlive this object, which its QObject parent, the
// window, deletes. The project may be null and is read anew whenever a path is made, so a project
// saved or renamed later is seen without telling this object.
TInsertActions::TInsertActions(TEditorDocument& document, const Project* project,
                               QWidget* window)
    : QObject(window), document_(document), project_(project), window_(window)
{
    setObjectName(QStringLiteral("InsertActions"));
    // The actions must exist before a menu is filled, as FillMenus looks them up and makes none
    // itself.
    CreateActions();
}

// Makes the actions once, with this object as their parent, and files them in two places: the
// plain tags in tagActions_ by table order, the others in actions_ by id.
void TInsertActions::CreateActions()
{
    for (const TRow& row : menuRows) {
        if (row.kind != TRowKind::Action)
            continue;
        QAction* action = NewAction(row, this, this, EditorIcon);
        // The test is on the handler, not the id: "#PROMPTFILE#" has an id of its own but inserts
        // its caption through the same slot as the plain tags. A row given this handler needs
        // nothing more than its caption to work.
        if (row.handler == &TInsertActions::actMojoTitleExecute)
            action->setProperty(InsertedText, QString::fromUtf8(row.caption));
        // The TAG rows share one id, so in actions_ each would overwrite the one before. They are
        // appended in table order instead, which FillMenus relies on to find them again.
        if (row.id == TInsertAction::actMojoTag)
            tagActions_.push_back(action);
        else
            actions_[std::size_t(row.id)] = action;
    }
}

// Finds an action by the object name its row gives, such as "actMojoTitle"; null when there is
// none. For a plain tag the name is what tells it apart, as the id is shared. It depends on the
// actions staying direct children of this object.
QAction* TInsertActions::Action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// A null name matches children of any name, so this returns the plain tags together with the
// actions that have their own id.
QList<QAction*> TInsertActions::Actions() const
{
    return findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- Menus -----------------------------------------------------------------------------------

void TInsertActions::FillMenus(QMenu* tags, QMenu* insert, QMenu* boilerPlate, QMenu* selection)
{
    // A window that made mnuCust itself keeps it: the tags go before it, the directives after.
    QMenu* own =
        tags ? tags->findChild<QMenu*>(QStringLiteral("mnuCust"), Qt::FindDirectChildrenOnly)
             : nullptr;
    // The menu lookup above has to come before the build: the table has a mnuCust row itself, and
    // afterwards a menu made by the window could not be told from one made here.
    TMenuBuilder menus(window_);
    menus.AddRoot(QStringLiteral("mnuTags"), tags);
    menus.AddRoot(QStringLiteral("mnuInsert"), insert);
    menus.AddRoot(QStringLiteral("mnuBoilerPlate"), boilerPlate);
    menus.AddRoot(QStringLiteral("mnuSelection"), selection);
    // Counts the tag rows met so far in this build. It starts at 0 for each call, so filling a
    // second menu pairs rows and actions afresh.
    std::size_t tag = 0;
    menus.Build(menuRows,
                [this, &tag](const TRow& row) {
                    // The first tag row takes tagActions_[0], "#TITLE#", the second
                    // tagActions_[1], "#AUTHOR#", and so on. This holds as long as the builder
                    // asks for tag rows in table order and once each, the way CreateActions stored
                    // them; a skipped or repeated row would shift the tags after it to wrong
                    // entries.
                    return row.id == TInsertAction::actMojoTag ? tagActions_[tag++]
                                                               : Action(row.id);
                },
                EditorIcon);
    // Without a tags menu mnuCust_ keeps what an earlier call found. A custom tags menu that was
    // not there before the build has just been made by it and starts disabled; one the window
    // brought along keeps its own state.
    if (tags) {
        mnuCust_ = menus.Menu(QStringLiteral("mnuCust"));
        if (mnuCust_ != own)
            mnuCust_->setEnabled(false);
    }
}

void TInsertActions::FillTagsMenu(QMenu* menu)
{
    FillMenus(menu, nullptr, nullptr, nullptr);
}

// Like its neighbours, this walks the whole table with one menu given and null for the other
// three, so the rows need not be split into a table per menu.
void TInsertActions::FillInsertMenu(QMenu* menu)
{
    FillMenus(nullptr, menu, nullptr, nullptr);
}

void TInsertActions::FillBoilerPlateMenu(QMenu* menu)
{
    FillMenus(nullptr, nullptr, menu, nullptr);
}

void TInsertActions::FillSelectionMenu(QMenu* menu)
{
    FillMenus(nullptr, nullptr, nullptr, menu);
}

// ---- Helpers ---------------------------------------------------------------------------------

bool TInsertActions::AskText(const char* caption, const QString& prompt, std::string& answer)
{
    // The answer is written only on success; a cancelled box and an empty answer both return
    // false. Callers can therefore chain questions with && and stop at the first one refused.
    // Blanks alone do count as an answer, so a caller that can't use them must trim and test for
    // itself.
    QString value;
    if (!Dialogs().InputBox(window_, QString::fromLatin1(caption), prompt, value) ||
        value.isEmpty())
        return false;
    answer = S(value);
    return true;
}

// Asks for an existing file and gives its path as the dialog returns it. An empty name means
// nothing was chosen: path then stays untouched and the result is false. Directives that need a
// relative path pass the result on to DirectivePath.
bool TInsertActions::ChooseFile(std::string& path)
{
    const QString chosen = Dialogs().OpenFileName(window_, QString(), QString(),
                                                  QtFilter(QStringLiteral("Any File|*.*")));
    if (chosen.isEmpty())
        return false;
    path = S(chosen);
    return true;
}

// Writes a chosen file relative to the folder IncludeBaseFolder picks at this moment. Saving an
// untitled text or giving the project a file name can change that folder, so the same file may be
// written differently afterwards; directives already inserted are not rewritten.
std::string TInsertActions::DirectivePath(const std::string& file) const
{
    const std::string base =
        project_ ? IncludeBaseFolder(project_->FileName, project_->SourceDir, document_.FilePath())
                 : IncludeBaseFolder({}, {}, document_.FilePath());
    return Trim(RelativePath(base, file));
}

void TInsertActions::Insert(const std::string& text)
{
    // Replacing by an empty text would delete the user's selection and mark the document modified,
    // so an empty text does nothing at all.
    if (!text.empty())
        document_.ReplaceSelection(text);
}

// Runs the selected bytes through a function and puts the result in their place. The result goes
// straight to ReplaceSelection, not through Insert, because here an empty result is meaningful:
// trimming a selection of blanks has to remove it. Afterwards nothing is selected, so a second
// command needs a new selection. As a template defined in this source file, it serves the handlers
// below and cannot be instantiated from elsewhere.
template <typename Transform>
void TInsertActions::TransformSelection(Transform transform)
{
    const std::string selected = document_.SelectedText();
    // With nothing selected the replacement would be an insertion at the caret and would mark the
    // text modified, so the command stops here.
    if (!selected.empty())
        document_.ReplaceSelection(transform(selected));
}

// ---- Tags and directives ---------------------------------------------------------------------

void TInsertActions::actMojoTitleExecute()
{
    // One slot serves many actions, and sender() tells which was triggered. Called directly,
    // outside a signal from an action, it finds no sender and inserts nothing; an action without
    // the property yields an empty text, which Insert ignores.
    if (auto* action = qobject_cast<QAction*>(sender()))
        Insert(S(action->property(InsertedText).toString()));
}

// The answers VAR1 and blue insert #SETVAR=VAR1|blue#. Both go in as typed, and refusing either
// one inserts nothing.
void TInsertActions::actVarSetVarExecute()
{
    std::string name, value;
    if (AskText(MessageCaption, QStringLiteral("Enter Variable Name VAR[0-9]:"), name) &&
        AskText(MessageCaption, QStringLiteral("Enter Variable Value:"), value))
        Insert("#SETVAR=" + name + "|" + value + "#");
}

// The bars typed by the user stay inside the quotes as the separators of the entries: red|green
// inserts #RANDOM="red|green"#.
void TInsertActions::actMojoRandomExecute()
{
    std::string list;
    if (AskText(MessageCaption, QStringLiteral("Enter a \"|\" seperated list of entries."), list))
        Insert("#RANDOM=\"" + list + "\"#");
}

void TInsertActions::actMojoIncludeExecute()
{
    std::string file;
    if (ChooseFile(file))
        Insert("#INCLUDE=\"" + DirectivePath(file) + "\"#");
}

// The file is asked for first although the extension stands first in the directive: *.txt and a
// file whose relative path is inc/a.dat give #INCLUDEEXT=*.txt|"inc/a.dat"#.
void TInsertActions::actMojoIncludeEXTExecute()
{
    std::string file, extension;
    if (ChooseFile(file) &&
        AskText(MessageCaption, QStringLiteral("Enter extension (*.ext format):"), extension))
        Insert("#INCLUDEEXT=" + extension + "|\"" + DirectivePath(file) + "\"#");
}

// The question warns against # and = because both are part of the directive's own syntax. Blanks
// around the text are dropped, so " Your name " becomes #PROMPT=Your name#.
void TInsertActions::actMojoPromptExecute()
{
    std::string text;
    if (AskText(MessageCaption, QStringLiteral("Enter Prompt Text, (no # or =):"), text))
        Insert("#PROMPT=" + Trim(text) + "#");
}

void TInsertActions::actMojoShellExecute()
{
    std::string file;
    if (ChooseFile(file))
        Insert("#SHELL=\"" + DirectivePath(file) + "\"#");
}

// AskText lets an answer of blanks through, so the trimmed name is tested again; otherwise blanks
// would insert a directive without a column name, #FIELD=#.
void TInsertActions::actMojoFieldExecute()
{
    std::string name;
    if (AskText(MessageCaption, QStringLiteral("Enter Field (Column) Name:"), name) &&
        !Trim(name).empty())
        Insert("#FIELD=" + Trim(name) + "#");
}

// Fields inside the row text are written with $ since a # there would clash with the one that
// closes the directive. With rows.csv and the text $FIELD=Name$; the result is
// #EACHROW="rows.csv"|$FIELD=Name$;#. The row text is not trimmed, so blanks at its ends are kept
// as part of each row.
void TInsertActions::actMojoEachRowExecute()
{
    std::string file, text;
    if (ChooseFile(file) &&
        AskText(MessageCaption,
                QStringLiteral("Enter the text for each row ($FIELD=name$ for a field, no #):"),
                text))
        Insert("#EACHROW=\"" + DirectivePath(file) + "\"|" + text + "#");
}

// ---- Insert menu -----------------------------------------------------------------------------

void TInsertActions::actInsertFilenameExecute()
{
    std::string file;
    if (ChooseFile(file))
        Insert(file);
}

// The folder is tested before WithBackslash sees it, so a cancelled dialog ends here and no lone
// separator can reach the text.
void TInsertActions::actInsertDirectoryNameExecute()
{
    const QString folder = Dialogs().ExistingDirectory(window_, QString(), QString());
    if (!folder.isEmpty())
        Insert(WithBackslash(S(folder)));
}

void TInsertActions::actInsertComputerNameExecute()
{
    Insert(GetComputerNameText());
}

void TInsertActions::actInsertUsernameExecute()
{
    Insert(GetUserNameText());
}

// The clock is read when the action runs, and the date and the time both come from that single
// reading, so they cannot fall on different sides of midnight.
void TInsertActions::actInsertDateTimeExecute()
{
    Insert(DateTimeText(Now()));
}

void TInsertActions::actInsertDateExecute()
{
    Insert(ShortDateText(Now().date()));
}

void TInsertActions::actInsertTimeExecute()
{
    Insert(LongTimeText(Now().time()));
}

// ---- Boiler Plate menu -----------------------------------------------------------------------

void TInsertActions::actBoilerSetTagExecute()
{
    std::string name, contents;
    if (AskText("mivoTextGen", QStringLiteral("Enter Tag Name :"), name) &&
        AskText("mivoTextGen", QStringLiteral("Enter Tag Contents :"), contents))
        Insert("SETTAG=" + name + "|" + contents);
}

void TInsertActions::actBoilerRunExecute()
{
    std::string file, parameters;
    if (ChooseFile(file) &&
        AskText("mivoTextGen", QStringLiteral("Enter Parameters :"), parameters))
        Insert("RUN=" + file + "|" + parameters);
}

// The file is chosen first but written last: the verb open and /work/a.txt give
// SHELL=open|/work/a.txt. The path stays as chosen, while the #SHELL directive of the tags menu
// writes a relative one.
void TInsertActions::actBoilerShellExecute()
{
    std::string file, verb;
    if (ChooseFile(file) && AskText("mivoTextGen", QStringLiteral("Enter Shell Verb :"), verb))
        Insert("SHELL=" + verb + "|" + file);
}

void TInsertActions::actBoilerDataExecute()
{
    std::string file;
    if (ChooseFile(file))
        Insert("DATA=" + file);
}

// ---- Selection menu --------------------------------------------------------------------------

void TInsertActions::actSelUppercaseExecute()
{
    TransformSelection([](const std::string& s) { return UpperCaseAscii(s); });
}

void TInsertActions::actSelLowerCaseExecute()
{
    TransformSelection([](const std::string& s) { return LowerCaseAscii(s); });
}

// The helper receives the selected bytes alone and knows nothing of the text before them, so a
// selection that begins inside a word is treated as if the text began there.
void TInsertActions::actSelTitleCaseExecute()
{
    TransformSelection([](const std::string& s) { return TitleCase(s); });
}

void TInsertActions::actSelSentenceCaseExecute()
{
    TransformSelection([](const std::string& s) { return SentenceCase(s); });
}

void TInsertActions::actSelTrimLeftExecute()
{
    TransformSelection([](const std::string& s) { return TrimLeftText(s); });
}

// The whole selection is handed over as one string, line ends included, not line by line.
void TInsertActions::actSelTrimAllExecute()
{
    TransformSelection([](const std::string& s) { return Trim(s); });
}

void TInsertActions::actSelTrimRightExecute()
{
    TransformSelection([](const std::string& s) { return TrimRightText(s); });
}

// Encrypt and Decrypt must go on using the same offset. Changing EncryptOffset would leave text
// already encrypted in users' files to be decrypted with a different one.
void TInsertActions::actSelEncryptExecute()
{
    TransformSelection([](const std::string& s) { return EncryptText(s, EncryptOffset); });
}

void TInsertActions::actSelDecryptExecute()
{
    TransformSelection([](const std::string& s) { return DecryptText(s, EncryptOffset); });
}

void TInsertActions::actSelReverseExecute()
{
    TransformSelection([](const std::string& s) { return ReverseText(s); });
}

} // namespace mivo
