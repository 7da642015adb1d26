// The editor window's files: New, Open, Save, Save As, loading and saving a file, the recent
// list, the project and custom-tag menus, the plate switch and the close question.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <optional>
#include "ui/editor/qsci.h"
#include <sys/stat.h>

#include "base/atomic_file.h"
#include "base/text_helpers.h"
#include "engine/file_selection.h"
#include "engine/tag_values.h"
#include "project/editor_settings.h"
#include "project/project_sections.h"
#include "project/recent_list.h"
#include "project/caption.h"
#include "ui/editor/boiler_plate_panel.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/text_editor_window.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/template_library.h"
#include "ui/common/warning_dialog.h"

namespace mivo {

namespace {

constexpr const char* MessageTitle = MessageCaption;
constexpr char BoilerExtension[] = ".mgboiler";

constexpr char OpenFilter[] =
    "All Known Types|*.mgTemplate;*.txt;*.lst;*.cfg;*.ing;*.dat;*.tmp;*.php;*.css;*.mgInc|"
    "mivoTextGen Template File|*.mgTemplate;*.mgInc|"
    "Plain Text|*.txt;*.lst;*.cfg;*.ini;*.html;*.htm;*.php;*.css|Any File|*.*";
constexpr char SaveFilter[] =
    "mivoTextGen Files|*.mgTemplate;*.mgcfg;*.mgBoiler;*.mgPlate|"
    "Plain Text|*.txt;*.lst;*.cfg;*.ini;*.html;*.htm?;*.php|Any File|*.*";
constexpr char SaveBoilerFilter[] = "mivoTextGen BoilerPlate|*.mgboiler";

std::string S(const QString& text)
{
    return text.toStdString();
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Extension(const QString& path)
{
    return Q(PathExtension(S(path)));
}

// A menu caption shows "&" as itself.
QString MenuText(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Empties a menu that is rebuilt while one of its items may still be delivering its click
// (an item opens a file, and opening rebuilds the menus): the items go once control is back
// in the event loop.
void ClearMenu(QMenu* menu)
{
    for (QAction* item : menu->actions()) {
        menu->removeAction(item);
        if (item->parent() == menu)
            item->deleteLater();
    }
}

QAction* AddFileItem(QMenu* menu, const QString& caption, const QString& path, const QIcon& icon)
{
    QAction* item = menu->addAction(icon, MenuText(caption));
    item->setData(path);
    item->setToolTip(path);
    item->setStatusTip(path);
    return item;
}

} // namespace

void TfrmTextEditor::ShowError(const QString& text)
{
    ShowWarning(this, QString::fromLatin1(MessageTitle), text);
}

void TfrmTextEditor::actFileNewExecute()
{
    NewFile();
}

bool TfrmTextEditor::NewFile()
{
    // Only an explicit Yes discards the text; closing the question keeps it.
    if (Ask(this, QStringLiteral("Are you sure?")) != TAskResult::Yes)
        return false;
    platePanel_->ForgetPlate();
    document_->Clear();
    ShowBoilerPanel(false);
    BuildProjectMenu();
    SetCaption(QStringLiteral("Untitled"));
    return true;
}

void TfrmTextEditor::actFileNewWithTemplateExecute()
{
    const std::optional<QString> text = PickTextTemplate(this, links_.TemplatesFolder);
    if (!text)
        return;
    // The template replaces the text only once New has gone on: an answer other than Yes
    // keeps the user's text, as it keeps it for New itself.
    if (!NewFile())
        return;
    document_->SetBytes(text->toUtf8());
    document_->SetFileName(QString());
    // The new text is named at once; cancelled, it stays in the editor untitled.
    Save();
    BuildProjectMenu();
}

void TfrmTextEditor::actFileSaveAsTemplateExecute()
{
    // In boiler-plate mode this is the plate on screen. The editor goes on with its own file.
    const QByteArray bytes = document_->Bytes();
    if (SaveTextAsTemplate(this, links_.TemplatesFolder, QString::fromUtf8(bytes)))
        BuildProjectMenu();
}

bool TfrmTextEditor::MayReplaceText()
{
    if (!document_->Modified())
        return true;
    switch (AskSaveFirst(this)) {
    case TAskResult::Yes:
        return Save();  // a cancelled or failed save keeps the text
    case TAskResult::No:
        return true;
    case TAskResult::Cancel:
        break;
    }
    return false;
}

void TfrmTextEditor::actFileOpenExecute()
{
    const QString path = Dialogs().OpenFileName(this, tr("Open"), QString(),
                                                QtFilter(QString::fromLatin1(OpenFilter)));
    // LoadFile makes the file current once it has read it; a file it could not read never
    // becomes the target of the next Save.
    if (!path.isEmpty() && MayReplaceText())
        LoadFile(path);
}

void TfrmTextEditor::LoadFile(const QString& path)
{
    platePanel_->ForgetPlate();
    const QString extension = Extension(path);
    // The highlighter goes on before the text comes in: set on a text already there, the
    // component colours all of it at once, where it otherwise colours what is shown.
    int highlighter = NoHighlighter;
    try {
        highlighter = ReadHighlighter(links_.SettingsFile, S(extension));
    } catch (const TIniIoError&) {
        // An unreadable settings file shows the text without highlighting.
    }
    if (highlighter != highlighter_)
        SetHighlighter(highlighter);
    if (extension != QLatin1String(BoilerExtension)) {
        if (QFileInfo(path).isFile()) {
            QString error;
            if (!document_->Load(path, error)) {
                ShowError(error);
                return;
            }
            AddRecentFile(path);
        }
        ShowBoilerPanel(false);
    } else {
        ShowBoilerPanel(true);
        AddRecentFile(path);
        document_->SetFileName(path);
        platePanel_->LoadPlates();
    }
    BuildProjectMenu();
    SetCaption(QFileInfo(path).fileName());
}

void TfrmTextEditor::actFileSaveExecute()
{
    Save();
}

bool TfrmTextEditor::Save()
{
    if (!CurrentFile().isEmpty())
        return SaveFile(CurrentFile());
    return SaveAs();
}

void TfrmTextEditor::actFileSaveAsExecute()
{
    SaveAs();
}

bool TfrmTextEditor::SaveAs()
{
    if (!BoilerMode()) {
        const QString path =
            Dialogs().SaveFileName(this, QStringLiteral("Save File As..."), QString(),
                                   QtFilter(QString::fromLatin1(SaveFilter)),
                                   QStringLiteral(".mgTemplate"));
        if (path.isEmpty())
            return false;
        // Plain text never becomes a plate list: that would write the plates of some earlier
        // file over the chosen one and drop the text.
        if (Extension(path) == QLatin1String(BoilerExtension)) {
            ShowError(QStringLiteral("Plain text cannot be saved as a boiler-plate file: %1\n"
                                     "Nothing was written.").arg(path));
            return false;
        }
        return SaveFile(path);
    }

    const QString path =
        Dialogs().SaveFileName(this, QStringLiteral("Save Boiler Plate As..."), QString(),
                               QtFilter(QString::fromLatin1(SaveBoilerFilter)),
                               QStringLiteral(".mgBoiler"));
    if (path.isEmpty())
        return false;
    const QString currentFile = CurrentFile();
    if (path != currentFile && QFileInfo(currentFile).isFile()) {
        // Every plate and the header travel to the new file, which replaces an old one in
        // one step and keeps the copied file's time.
        QFile source(currentFile);
        if (!source.open(QIODevice::ReadOnly)) {
            ShowError(QStringLiteral("Cannot read %1: %2").arg(currentFile, source.errorString()));
            return false;
        }
        const QByteArray bytes = source.readAll();
        struct stat info {};
        const bool timed = ::stat(currentFile.toLocal8Bit().constData(), &info) == 0;
        TAtomicWriter writer(S(path), true);
        if (!writer.Open() || !writer.Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
            !writer.Commit(timed ? &info.st_mtim : nullptr)) {
            ShowError(QStringLiteral("Cannot write %1: %2").arg(path, Q(writer.Error())));
            return false;
        }
    }
    document_->SetFileName(path);
    return SaveFile(path);
}

bool TfrmTextEditor::SaveFile(const QString& path)
{
    const QString extension = Extension(path);
    if (extension != QLatin1String(BoilerExtension)) {
        QString error;
        if (!document_->Save(path, error)) {
            ShowError(error);
            return false;
        }
        SetCaption(QFileInfo(path).fileName());
    } else {
        if (!platePanel_->SavePlates(S(path)))
            return false;
        document_->SetFileName(path);
    }

    try {
        RecordHighlighter(links_.SettingsFile, S(extension), highlighter_);
    } catch (const TIniIoError& error) {
        // The file itself is saved; only the highlighter is not remembered.
        ShowError(Q(error.what()));
    }
    BuildProjectMenu();
    AddRecentFile(CurrentFile());
    return true;
}

void TfrmTextEditor::AddRecentFile(const QString& path)
{
    try {
        AddRecentEditorPath(links_.SettingsFile, S(path));
    } catch (const TIniIoError& error) {
        ShowError(Q(error.what()));
    }
    BuildRecentMenu();
}

void TfrmTextEditor::BuildRecentMenu()
{
    FillRecentMenu(mnuRecent_);
    mnuRecent_->setEnabled(!mnuRecent_->isEmpty());
}

void TfrmTextEditor::popMRUPopup()
{
    FillRecentMenu(popMRU_);
}

void TfrmTextEditor::FillRecentMenu(QMenu* menu)
{
    ClearMenu(menu);
    TStringList list;
    try {
        list = CleanRecentList(links_.SettingsFile, RecentEditorFilesSection);
    } catch (const TIniIoError&) {
        // A settings file that cannot be read or written leaves the menu empty.
    }
    const QIcon icon = EditorIcon("text-x-generic", "recent");
    for (const std::string& path : list)
        AddFileItem(menu, QFileInfo(Q(path)).fileName(), Q(path), icon);
}

void TfrmTextEditor::mnuMRUItemClick(QAction* item)
{
    const QString path = item->data().toString();
    if (QFileInfo::exists(path) && MayReplaceText())
        LoadFile(path);
}

void TfrmTextEditor::BuildProjectMenu()
{
    const Project& project = CurrentProject();
    ClearMenu(mnuProject_);
    if (project.FileName.empty()) {
        mnuProject_->setTitle(QStringLiteral("&Project Contents (No Project)"));
        mnuProject_->setEnabled(false);
        return;
    }
    mnuProject_->setTitle(QStringLiteral("&Project Contents: [%1]").arg(MenuText(Q(project.Title))));
    const std::string source = WithBackslash(project.SourceDir);
    if (!source.empty() && QFileInfo(Q(source)).isDir()) {
        TStringList files;
        FindFiles(source, MaskExtensions(project.Mask), project.Recurse, files);
        const QIcon icon = EditorIcon("text-x-generic", "editor");
        for (const std::string& path : files) {
            const std::string folder = PathFolder(path);
            // Below the source folder the caption is the path under it; only the leading
            // folder is cut, not a later folder of the same name.
            const QString caption = folder != source ? Q(path.substr(source.size()))
                                                     : QFileInfo(Q(path)).fileName();
            AddFileItem(mnuProject_, caption, Q(path), icon);
        }
    }
    mnuProject_->setEnabled(!mnuProject_->isEmpty());
}

void TfrmTextEditor::mnuProjectItemClick(QAction* item)
{
    if (MayReplaceText())
        LoadFile(item->data().toString());
}

void TfrmTextEditor::BuildCustomTagsMenu()
{
    const Project& project = CurrentProject();
    if (project.FileName.empty())
        return;
    ClearMenu(mnuCust_);
    TStringList names;
    try {
        names = TProjectFile(project.FileName).TagNames();
    } catch (const TIniIoError&) {
        // A project file that cannot be read offers no custom tags.
    }
    const QIcon icon = EditorIcon("tag", "properties");
    for (const std::string& name : names) {
        const QString tag = QStringLiteral("#") + Q(UpperCase(name)) + QStringLiteral("#");
        QAction* item = mnuCust_->addAction(icon, MenuText(tag));
        item->setData(tag);
    }
    mnuCust_->setTitle(QStringLiteral("Custom Tags"));
    mnuCust_->setEnabled(!mnuCust_->isEmpty());
}

void TfrmTextEditor::mnuCustItemClick(QAction* item)
{
    synEdit_->replaceSelectedText(item->data().toString());
    synEdit_->setFocus();
}

void TfrmTextEditor::OpenFile(const std::string& path)
{
    LoadFile(Q(path));
}

void TfrmTextEditor::ShowPlatePanel()
{
    ShowBoilerPanel(true);
}

void TfrmTextEditor::lbBoilerClick()
{
    platePanel_->lbBoilerClick();
}

bool TfrmTextEditor::FormCloseQuery()
{
    // No discards the changes; Cancel, or a save that was cancelled or failed, keeps the
    // window, and the text, open.
    return MayReplaceText();
}

void TfrmTextEditor::actApplicationCloseExecute()
{
    close();
}

} // namespace mivo
