#include "ui/editor/insert_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/relative_path.h"
#include "base/system_info.h"
#include "base/text_helpers.h"
#include "base/text_transforms.h"
#include "project/caption.h"
#include "project/project.h"
#include "project/project_sections.h"
#include "ui/common/app_icons.h"
#include "ui/common/dialog_seam.h"
#include "ui/editor/editor_document.h"

namespace mivo {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// The tag actions. Each inserts its caption; the tag engine's own spellings are used
// ("#COPYWRITE#", "#MODIFED#"), so that every inserted tag is one the expansion replaces.
struct TTagSpec {
    const char* menu;  // objectName of the submenu of "Built-in &Tags"
    const char* name;
    const char* tag;
    bool separatorBefore;
};

const TTagSpec tagSpecs[] = {
    {"mnuMojoProject", "actMojoTitle", "#TITLE#", false},
    {"mnuMojoProject", "actMojoAuthor", "#AUTHOR#", false},
    {"mnuMojoProject", "actMojoSubject", "#SUBJECT#", false},
    {"mnuMojoProject", "actMojojEmail", "#EMAIL#", false},
    {"mnuMojoProject", "actMojoWebSite", "#WEBSITE#", false},
    {"mnuMojoProject", "actMojoCopyright", "#COPYWRITE#", false},
    {"mnuMojoProject", "actMojoTagLine", "#TAGLINE#", false},
    {"mnuMojoProject", "actMojoTags", "#TAGS#", false},
    {"mnuMojoProject", "actMojoCreated", "#CREATED#", true},
    {"mnuMojoProject", "actMojoModified", "#MODIFED#", false},
    {"mnuMojoProject", "actMojoNotes", "#NOTES#", true},
    {"mnuMojoProject", "actMojoSourceDir", "#SOURCEDIR#", true},
    {"mnuMojoProject", "actMojoDestDir", "#DESTDIR#", false},
    {"mnuMojoProject", "actMojoMask", "#MASK#", false},
    {"mnuMojoDirectories", "actMojoWinDir", "#WINDIR#", false},
    {"mnuMojoDirectories", "actMojoAppData", "#APPDATA#", false},
    {"mnuMojoDirectories", "actMojoDesktop", "#DESKTOP#", false},
    {"mnuMojoDirectories", "actMojoPersonal", "#Personal#", false},
    {"mnuMojoDirectories", "actMojoStartUp", "#STARTUP#", false},
    {"mnuMojoDirectories", "actMojoFonts", "#FONTS#", false},
    {"mnuMojoDirectories", "actMojoHistory", "#HISTORY#", false},
    {"mnuMojoDirectories", "actMojoRecent", "#RECENT#", false},
    {"mnuMojoDirectories", "actMojoStartMenu", "#STARTMENU#", false},
    {"mnuMojoDirectories", "actMojoFavorites", "#FAVORITES#", false},
    {"mnuMojoDirectories", "actMojoCache", "#CACHE#", false},
    {"mnuMojoDirectories", "actMojoCookies", "#COOKIES#", false},
    {"mnuMojoDirectories", "actMojoMyMusic", "#MYMUSIC#", false},
    {"mnuMojoDirectories", "actMojoMyPictures", "#MYPICTURES#", false},
    {"mnuMojoDirectories", "actMojoMyVideo", "#MYVIDEO#", false},
    {"mnuMojoDirectories", "actMojoPrograms", "#PROGRAMS#", false},
    {"mnuMojoDirectories", "actMojoSendTo", "#SENDTO#", false},
    {"mnuMojoDirectories", "actMojoTemplates", "#TEMPLATES#", false},
    {"mnuMojoDirectories", "actMojoSysDrive", "#SYSDRIVE#", false},
    {"mnuMojoDirectories", "actMojoSD", "#SD#", false},
    {"mnuMojoFiles", "actMojoTempFile", "#TEMPFILE#", false},
    {"mnuMojoSystem", "actMojoUser", "#USER#", false},
    {"mnuMojoSystem", "actMojoComputer", "#COMPUTER#", false},
    {"mnuMojoDateTime", "actMojoStamp", "#STAMP#", false},
    {"mnuMojoDateTime", "actMojoDateTime", "#DATETIME#", false},
    {"mnuMojoDateTime", "actMojoDate", "#DATE#", true},
    {"mnuMojoDateTime", "actMojoTime", "#TIME#", false},
    {"mnuMojoDateTime", "actMojoDay", "#DAY#", true},
    {"mnuMojoDateTime", "actMojoMonth", "#MONTH#", false},
    {"mnuMojoDateTime", "actMojoYear", "#YEAR#", false},
    {"mnuMojoDateTime", "actMojoDayMonthYear", "#DAYMONTHYEAR#", true},
    {"mnuMojoDateTime", "actMojoYearMonthDay", "#YEARMONTHDAY#", false},
    {"mnuMojoDateTime", "actMojoHour", "#HOUR#", true},
    {"mnuMojoDateTime", "actMojoMinute", "#MINUTE#", false},
    {"mnuMojoDateTime", "actMojoSecond", "#SECOND#", false},
    {"mnuMojoDateTime", "actMojoHourMin", "#HOURMIN#", true},
    {"mnuMojoDateTime", "actMojoHourMinute", "#HOURMINUTE#", false},
    {"mnuMojoDateTime", "actMojoDayOfWeek", "#DAYOFWEEK#", true},
    {"mnuMojoVariables", "actVar00", "#VAR0#", false},
    {"mnuMojoVariables", "actVar01", "#VAR1#", false},
    {"mnuMojoVariables", "actVar02", "#VAR2#", false},
    {"mnuMojoVariables", "actVar03", "#VAR3#", false},
    {"mnuMojoVariables", "actVar04", "#VAR4#", false},
    {"mnuMojoVariables", "actVar05", "#VAR5#", false},
    {"mnuMojoVariables", "actVar06", "#VAR6#", false},
    {"mnuMojoVariables", "actVar07", "#VAR7#", false},
    {"mnuMojoVariables", "actVar08", "#VAR8#", false},
    {"mnuMojoVariables", "actVar09", "#VAR9#", false},
};

// The submenus of "Built-in &Tags" that hold tag actions, in menu order.
struct TTagMenuSpec {
    const char* name;
    const char* caption;
    bool separatorBefore;
};

const TTagMenuSpec tagMenuSpecs[] = {
    {"mnuMojoProject", "Project", false},        {"mnuMojoDirectories", "D&irectories", false},
    {"mnuMojoFiles", "&Files", false},           {"mnuMojoSystem", "&System", false},
    {"mnuMojoDateTime", "&Date/Time", false},    {"mnuMojoVariables", "&Variables", true},
};

using THandler = void (TInsertActions::*)();

// Every other action: directives, the Insert, Boiler Plate and Selection menus.
struct TActionSpec {
    TInsertAction id;
    const char* name;  // the objectName
    const char* category;
    const char* caption;
    QKeySequence shortcut;
    THandler handler;
};

// The entry of an action begins with its id and its name, spelled once.
#define ACTION(id) TInsertAction::id, #id

const TActionSpec actionSpecs[] = {
    {ACTION(actVarSetVar), "Variables", "#SETVAR", {}, &TInsertActions::actVarSetVarExecute},
    {ACTION(actMojoRandom), "Special MojoTag", "#RANDOM", {},
     &TInsertActions::actMojoRandomExecute},
    {ACTION(actMojoInclude), "Special MojoTag", "#INCLUDE", {},
     &TInsertActions::actMojoIncludeExecute},
    {ACTION(actMojoIncludeEXT), "Special MojoTag", "#INCLUDEEXT", {},
     &TInsertActions::actMojoIncludeEXTExecute},
    {ACTION(actMojoPrompt), "Special MojoTag", "#PROMPT", {},
     &TInsertActions::actMojoPromptExecute},
    {ACTION(actMojoShell), "Special MojoTag", "#SHELL", {}, &TInsertActions::actMojoShellExecute},
    {ACTION(actMojoPromptFile), "Special MojoTag", "#PROMPTFILE#", {},
     &TInsertActions::actMojoTitleExecute},
    {ACTION(actMojoField), "Special MojoTag", "#FIELD", {}, &TInsertActions::actMojoFieldExecute},
    {ACTION(actMojoEachRow), "Special MojoTag", "#EACHROW", {},
     &TInsertActions::actMojoEachRowExecute},

    // Alt+F opens the File menu: the file name goes beside the other Shift+Alt inserts.
    {ACTION(actInsertFilename), "Insert", "&Filename",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F), &TInsertActions::actInsertFilenameExecute},
    {ACTION(actInsertDirectoryName), "Insert", "Directory Name", QKeySequence(Qt::ALT | Qt::Key_D),
     &TInsertActions::actInsertDirectoryNameExecute},
    {ACTION(actInsertComputerName), "Insert", "&Computer Name",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_C), &TInsertActions::actInsertComputerNameExecute},
    {ACTION(actInsertUsername), "Insert", "&Username",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_U), &TInsertActions::actInsertUsernameExecute},
    {ACTION(actInsertDateTime), "Insert", "Date/Time",
     QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_D), &TInsertActions::actInsertDateTimeExecute},
    {ACTION(actInsertDate), "Insert", "Date", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
     &TInsertActions::actInsertDateExecute},
    {ACTION(actInsertTime), "Insert", "Time", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T),
     &TInsertActions::actInsertTimeExecute},

    {ACTION(actBoilerSetTag), "Boiler", "SetTag", {}, &TInsertActions::actBoilerSetTagExecute},
    {ACTION(actBoilerRun), "Boiler", "Run", {}, &TInsertActions::actBoilerRunExecute},
    {ACTION(actBoilerShell), "Boiler", "Shell", {}, &TInsertActions::actBoilerShellExecute},
    {ACTION(actBoilerData), "Boiler", "Data", {}, &TInsertActions::actBoilerDataExecute},

    {ACTION(actSelUppercase), "Selection", "Uppercase", {},
     &TInsertActions::actSelUppercaseExecute},
    {ACTION(actSelLowerCase), "Selection", "Lowercase", {},
     &TInsertActions::actSelLowerCaseExecute},
    {ACTION(actSelTitleCase), "Selection", "Title Case", {},
     &TInsertActions::actSelTitleCaseExecute},
    {ACTION(actSelSentenceCase), "Selection", "Sentence Case", {},
     &TInsertActions::actSelSentenceCaseExecute},
    {ACTION(actSelTrimLeft), "Selection", "Trim - &Left", {},
     &TInsertActions::actSelTrimLeftExecute},
    {ACTION(actSelTrimAll), "Selection", "Trim - &All", {}, &TInsertActions::actSelTrimAllExecute},
    {ACTION(actSelTrimRight), "Selection", "Trim - &Right", {},
     &TInsertActions::actSelTrimRightExecute},
    {ACTION(actSelEncrypt), "Selection", "&Encrypt", {}, &TInsertActions::actSelEncryptExecute},
    {ACTION(actSelDecrypt), "Selection", "&Decrypt", {}, &TInsertActions::actSelDecryptExecute},
    {ACTION(actSelReverse), "Selection", "&Reverse", {}, &TInsertActions::actSelReverseExecute},
};
#undef ACTION
static_assert(std::size(actionSpecs) == InsertActionCount, "one table entry per action");

// The text an action inserts is kept beside its caption.
constexpr const char* InsertedText = "insertedText";

// The one picture of every built-in tag.
QIcon TagIcon()
{
    return AppIcon(QStringLiteral("tag"), QStringLiteral("properties"));
}

QMenu* AddSubmenu(QMenu* menu, const char* name, const char* caption)
{
    QMenu* submenu = menu->addMenu(QString::fromUtf8(caption));
    submenu->setObjectName(QString::fromLatin1(name));
    return submenu;
}

} // namespace

std::string IncludeBaseFolder(const std::string& projectFileName, const std::string& sourceDir,
                              const std::string& currentFile)
{
    std::string folder;
    if (!projectFileName.empty())
        folder = sourceDir.substr(0, sourceDir.rfind('/') + 1);
    else if (!currentFile.empty())
        folder = currentFile.substr(0, currentFile.rfind('/') + 1);
    return WithBackslash(folder);
}

TInsertActions::TInsertActions(TEditorDocument& document, const Project* project,
                               QWidget* window)
    : QObject(window), document_(document), project_(project), window_(window)
{
    setObjectName(QStringLiteral("InsertActions"));
    CreateActions();
}

void TInsertActions::CreateActions()
{
    const QIcon tagIcon = TagIcon();
    for (const TTagSpec& entry : tagSpecs) {
        auto* action = new QAction(tagIcon, QString::fromLatin1(entry.tag), this);
        tagActions_.push_back(action);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setProperty("category", QStringLiteral("MojoTags"));
        action->setProperty(InsertedText, QString::fromLatin1(entry.tag));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, &TInsertActions::actMojoTitleExecute);
    }
    for (const TActionSpec& entry : actionSpecs) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        actions_[std::size_t(entry.id)] = action;
        action->setProperty("category", QString::fromLatin1(entry.category));
        if (entry.handler == &TInsertActions::actMojoTitleExecute)
            action->setProperty(InsertedText, QString::fromUtf8(entry.caption));
        action->setShortcut(entry.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, entry.handler);
    }
}

QAction* TInsertActions::Action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QList<QAction*> TInsertActions::Actions() const
{
    return findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- Menus -----------------------------------------------------------------------------------

void TInsertActions::FillTagsMenu(QMenu* menu)
{
    if (!menu)
        return;
    // A window that made mnuCust itself keeps it: the tags go before it, the directives after.
    mnuCust_ = menu->findChild<QMenu*>(QStringLiteral("mnuCust"), Qt::FindDirectChildrenOnly);
    QAction* before = mnuCust_ ? mnuCust_->menuAction() : nullptr;
    for (const TTagMenuSpec& entry : tagMenuSpecs) {
        if (entry.separatorBefore)
            menu->insertSeparator(before);
        auto* submenu = new QMenu(QString::fromUtf8(entry.caption), menu);
        submenu->setObjectName(QString::fromLatin1(entry.name));
        menu->insertMenu(before, submenu);
        for (std::size_t i = 0; i < std::size(tagSpecs); ++i) {
            if (qstrcmp(tagSpecs[i].menu, entry.name) != 0)
                continue;
            if (tagSpecs[i].separatorBefore)
                submenu->addSeparator();
            submenu->addAction(tagActions_[i]);
        }
    }
    menu->insertSeparator(before);
    if (!mnuCust_) {
        mnuCust_ = AddSubmenu(menu, "mnuCust", "&Custom Tags");
        mnuCust_->setEnabled(false);
    }

    const std::vector<TInsertAction> directiveGroups[] = {
        {TInsertAction::actVarSetVar, TInsertAction::actMojoRandom},
        {TInsertAction::actMojoInclude, TInsertAction::actMojoIncludeEXT},
        {TInsertAction::actMojoPrompt, TInsertAction::actMojoShell},
        {TInsertAction::actMojoPromptFile},
        {TInsertAction::actMojoField, TInsertAction::actMojoEachRow}};
    for (const auto& group : directiveGroups) {
        menu->addSeparator();
        for (const TInsertAction id : group)
            menu->addAction(Action(id));
    }
}

void TInsertActions::FillInsertMenu(QMenu* menu)
{
    if (!menu)
        return;
    menu->addAction(Action(TInsertAction::actInsertFilename));
    menu->addAction(Action(TInsertAction::actInsertDirectoryName));
    menu->addSeparator();
    menu->addAction(Action(TInsertAction::actInsertComputerName));
    menu->addAction(Action(TInsertAction::actInsertUsername));
    menu->addSeparator();
    menu->addAction(Action(TInsertAction::actInsertDateTime));
    menu->addAction(Action(TInsertAction::actInsertDate));
    menu->addAction(Action(TInsertAction::actInsertTime));
}

void TInsertActions::FillBoilerPlateMenu(QMenu* menu)
{
    if (!menu)
        return;
    menu->addAction(Action(TInsertAction::actBoilerSetTag));
    menu->addAction(Action(TInsertAction::actBoilerRun));
    menu->addAction(Action(TInsertAction::actBoilerShell));
    menu->addAction(Action(TInsertAction::actBoilerData));
}

void TInsertActions::FillSelectionMenu(QMenu* menu)
{
    if (!menu)
        return;
    QMenu* changeCase = AddSubmenu(menu, "mnuSelChangeCase", "&Change Case");
    changeCase->addAction(Action(TInsertAction::actSelUppercase));
    changeCase->addAction(Action(TInsertAction::actSelLowerCase));
    changeCase->addSeparator();
    changeCase->addAction(Action(TInsertAction::actSelTitleCase));
    changeCase->addAction(Action(TInsertAction::actSelSentenceCase));
    menu->addSeparator();
    QMenu* trim = AddSubmenu(menu, "mnuSelTrim", "&Trim");
    trim->addAction(Action(TInsertAction::actSelTrimLeft));
    trim->addAction(Action(TInsertAction::actSelTrimAll));
    trim->addAction(Action(TInsertAction::actSelTrimRight));
    menu->addSeparator();
    QMenu* encryption = AddSubmenu(menu, "mnuSelEncryption", "&Encryption");
    encryption->addAction(Action(TInsertAction::actSelEncrypt));
    encryption->addAction(Action(TInsertAction::actSelDecrypt));
    menu->addSeparator();
    menu->addAction(Action(TInsertAction::actSelReverse));
}

// ---- Helpers ---------------------------------------------------------------------------------

bool TInsertActions::AskText(const char* caption, const QString& prompt, std::string& answer)
{
    QString value;
    if (!Dialogs().InputBox(window_, QString::fromLatin1(caption), prompt, value) ||
        value.isEmpty())
        return false;
    answer = S(value);
    return true;
}

bool TInsertActions::ChooseFile(std::string& path)
{
    const QString chosen = Dialogs().OpenFileName(window_, QString(), QString(),
                                                  QtFilter(QStringLiteral("Any File|*.*")));
    if (chosen.isEmpty())
        return false;
    path = S(chosen);
    return true;
}

std::string TInsertActions::DirectivePath(const std::string& file) const
{
    const std::string base =
        project_ ? IncludeBaseFolder(project_->FileName, project_->SourceDir, document_.FilePath())
                 : IncludeBaseFolder({}, {}, document_.FilePath());
    return Trim(RelativePath(base, file));
}

void TInsertActions::Insert(const std::string& text)
{
    if (!text.empty())
        document_.ReplaceSelection(text);
}

template <typename Transform>
void TInsertActions::TransformSelection(Transform transform)
{
    const std::string selected = document_.SelectedText();
    if (!selected.empty())
        document_.ReplaceSelection(transform(selected));
}

// ---- Tags and directives ---------------------------------------------------------------------

void TInsertActions::actMojoTitleExecute()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        Insert(S(action->property(InsertedText).toString()));
}

void TInsertActions::actVarSetVarExecute()
{
    std::string name, value;
    if (AskText(MessageCaption, QStringLiteral("Enter Variable Name VAR[0-9]:"), name) &&
        AskText(MessageCaption, QStringLiteral("Enter Variable Value:"), value))
        Insert("#SETVAR=" + name + "|" + value + "#");
}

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

void TInsertActions::actMojoIncludeEXTExecute()
{
    std::string file, extension;
    if (ChooseFile(file) &&
        AskText(MessageCaption, QStringLiteral("Enter extension (*.ext format):"), extension))
        Insert("#INCLUDEEXT=" + extension + "|\"" + DirectivePath(file) + "\"#");
}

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

void TInsertActions::actMojoFieldExecute()
{
    std::string name;
    if (AskText(MessageCaption, QStringLiteral("Enter Field (Column) Name:"), name) &&
        !Trim(name).empty())
        Insert("#FIELD=" + Trim(name) + "#");
}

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

void TInsertActions::actSelTrimAllExecute()
{
    TransformSelection([](const std::string& s) { return Trim(s); });
}

void TInsertActions::actSelTrimRightExecute()
{
    TransformSelection([](const std::string& s) { return TrimRightText(s); });
}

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
