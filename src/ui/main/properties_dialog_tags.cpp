// The tag commands of the properties dialog and the tool bar of a tag's content. Each command
// opens its own store on the project file, writes it at once and releases it: nothing is
// cached between commands, so the tag engine and the next command see every change.
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "base/text_helpers.h"
#include "project/project_sections.h"
#include "project/caption.h"
#include "ui/editor/simple_text_editor.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/memo_lines.h"
#include "ui/main/properties_dialog.h"
#include "ui/main/tag_names_dialog.h"
#include "ui/common/text_file.h"
#include "ui/common/warning_dialog.h"

namespace mivo {

namespace {

const QString TextFilesFilter = QStringLiteral("Plain Text Files|*.txt");

// Upper case of the ASCII letters only, as the tag list compares its names.
QString AsciiUpper(const QString& text)
{
    // Works on a copy and changes only a to z, so "Intro" and "INTRO" both become "INTRO" and
    // count as one tag, while "é" stays as it is and never matches "É".
    QString upper = text;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

} // namespace

void TfrmDLGProperties::LoadTagList(const TProjectFile& file)
{
    // Clearing deletes the old rows, so a second load replaces the list instead of appending to
    // it. Row pointers taken before this call are no longer valid.
    lvTags_->clear();
    for (const std::string& name : file.TagNames())
        AddTagRow(QString::fromStdString(name), ToQLines(file.TagLines(name)));
}

bool TfrmDLGProperties::TagExists(const QString& name) const
{
    const QString upper = AsciiUpper(name);
    for (int i = 0; i < lvTags_->topLevelItemCount(); ++i)
        if (AsciiUpper(lvTags_->topLevelItem(i)->text(0)) == upper)
            return true;
    return false;
}

void TfrmDLGProperties::SaveTagList()
{
    // The rows are the only source of the names, so a caller must have added, renamed or deleted
    // its row before calling. It must also have let go of its own store, because this one opens
    // the file again and has to find the tag section just written.
    TStringList names;
    for (int i = 0; i < lvTags_->topLevelItemCount(); ++i)
        names.push_back(lvTags_->topLevelItem(i)->text(0).toStdString());
    TProjectFile file(projectFile_);
    file.WriteTagNames(names);
    file.Save();
}

QTreeWidgetItem* TfrmDLGProperties::AddTagRow(const QString& name, const QStringList& lines)
{
    // Constructing the item with the tree as parent appends it as the last row and gives the tree
    // ownership. The row order made here is the order in which SaveTagList writes the names.
    auto* row = new QTreeWidgetItem(lvTags_, QStringList{name, LinesWithBreaks(lines)});
    row->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    return row;
}

QTreeWidgetItem* TfrmDLGProperties::FirstSelectedRow() const
{
    // Searches from the top of the list, not in click order: with rows 2 and 4 selected, loading
    // and saving both use row 2.
    for (int i = 0; i < lvTags_->topLevelItemCount(); ++i)
        if (lvTags_->topLevelItem(i)->isSelected())
            return lvTags_->topLevelItem(i);
    return nullptr;
}

QString TfrmDLGProperties::TagNameFromBox()
{
    // Removes each mark wherever it stands, so "#Na#me#" becomes "Name". The box is updated too,
    // so the user sees the name that the command goes on to use.
    const QString name = txtTagName_->text().remove(QLatin1Char('#'));
    txtTagName_->setText(name);
    return name;
}

QStringList TfrmDLGProperties::TrimmedContents()
{
    // The text is trimmed as one string, not line by line: "\n\n  a \n\n b\n" becomes "a \n\n b",
    // keeping the inner blank line and the indentation of the last one.
    memTagContents_->setPlainText(
        QString::fromStdString(Trim(memTagContents_->toPlainText().toStdString())));
    return MemoLines(memTagContents_);
}

void TfrmDLGProperties::btnAddTagClick()
{
    try {
        // The work sits in its own method so that a failure at any step unwinds to here and is
        // reported; an exception must not escape from a slot into Qt's event loop.
        AddTag();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

void TfrmDLGProperties::AddTag()
{
    if (txtTagName_->text().isEmpty())
        return;
    const QString name = TagNameFromBox();
    if (TagExists(name)) {
        ShowWarning(this, QStringLiteral("mivoTextGen"), QStringLiteral("That tag already exists!"));
        return;
    }
    const QStringList lines = TrimmedContents();
    {
        // The block ends this store before SaveTagList opens another on the same file. Writing the
        // section before the list means a failure in between leaves an unlisted section, not a
        // listed name without contents.
        TProjectFile file(projectFile_);
        file.WriteTag(name.toStdString(), ToStdLines(lines));
        file.Save();
    }
    // Reached only once the section is saved, so a failed write leaves both boxes as typed. The
    // row has to exist before SaveTagList runs, or the new name would be missing from "MojoTags".
    AddTagRow(name, lines);
    memTagContents_->clear();
    txtTagName_->clear();
    SaveTagList();
}

void TfrmDLGProperties::ToolButton3Click()
{
    try {
        LoadSelectedTag();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

void TfrmDLGProperties::LoadSelectedTag()
{
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    const QString name = row->text(0);
    txtTagName_->setText(name);
    // Reads the lines from the file rather than from the row, whose second column holds them
    // joined into one text for display.
    SetMemoLines(memTagContents_, ToQLines(TProjectFile(projectFile_).TagLines(name.toStdString())));
}

void TfrmDLGProperties::ToolButton4Click()
{
    try {
        SaveFieldsToSelectedTag();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

// No test for a duplicate here: a changed name renames the row, and the section of the former
// name stays in the file, unlisted.
void TfrmDLGProperties::SaveFieldsToSelectedTag()
{
    QTreeWidgetItem* row = FirstSelectedRow();
    if (txtTagName_->text().isEmpty() || !row)
        return;
    const QString name = TagNameFromBox();
    const QStringList lines = TrimmedContents();
    {
        TProjectFile file(projectFile_);
        file.WriteTag(name.toStdString(), ToStdLines(lines));
        file.Save();
    }
    // The row changes only after the section is written, so an error there leaves the old caption.
    // SaveTagList then puts the new name in the same position in the list.
    row->setText(0, name);
    row->setText(1, LinesWithBreaks(lines));
    SaveTagList();
}

void TfrmDLGProperties::ToolButton6Click()
{
    try {
        DeleteSelectedTags();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

void TfrmDLGProperties::DeleteSelectedTags()
{
    // Only an explicit Yes deletes; closing the question keeps the tags.
    if (Ask(this, QStringLiteral("Are you sure?")) != TAskResult::Yes)
        return;
    QList<QTreeWidgetItem*> doomed;
    {
        TProjectFile file(projectFile_);
        // Rows are only collected here and stay in the tree, so the indexes hold during the loop
        // and an error in the file leaves the list intact.
        for (int i = lvTags_->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* row = lvTags_->topLevelItem(i);
            if (!row->isSelected())
                continue;
            file.DeleteTag(row->text(0).toStdString());
            doomed << row;
        }
        file.Save();
    }
    // Deleting an item also takes it out of its tree. With A and C selected out of A, B, C,
    // SaveTagList then finds and writes only B.
    qDeleteAll(doomed);
    SaveTagList();
}

void TfrmDLGProperties::btnImportFromProjectClick()
{
    const QString source = Dialogs().OpenFileName(
        this, QStringLiteral("Import MojoTags from existing Project"),
        QFileInfo(QString::fromStdString(projectFile_)).absolutePath(),
        QtFilter(QStringLiteral("mivoTextGen Projects|*.mgProj")));
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    try {
        ImportFromProject(source);
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

// The imported names reach "MojoTags" only with the next write of the tag list: OK, or the
// next add, save or delete.
void TfrmDLGProperties::ImportFromProject(const QString& sourceFile)
{
    // Opened before the names dialog, so a source that cannot be read ends the import with an
    // error before anything is shown.
    const TProjectFile source(sourceFile.toStdString());
    const TStringList names = source.TagNames();

    // Both counts stay 0 when the names dialog is cancelled, and the closing message still appears
    // with them.
    int imported = 0;
    int skipped = 0;
    {
        TfrmDLGTagNames tagNames(this);
        tagNames.SetNames(ToQLines(names));
        CentreOver(tagNames, this);
        if (Dialogs().ExecDialog(tagNames) == QDialog::Accepted) {
            TProjectFile target(projectFile_);
            for (const QString& name : tagNames.TickedNames()) {
                // Rows added earlier in this loop count as well. With "B" already listed and "A",
                // "B", "a" ticked, "A" is imported and the other two are skipped: 1 imported, 2
                // skipped.
                if (TagExists(name)) {
                    ++skipped;
                    continue;
                }
                const TStringList lines = target.ImportTag(source, name.toStdString());
                // Saved per tag and before its row is added, so if a later tag fails, the earlier
                // ones are in both the file and the list.
                target.Save();
                AddTagRow(name, ToQLines(lines));
                ++imported;
            }
        }
    }
    Dialogs().Message(this, QString::fromLatin1(MessageCaption),
                      QStringLiteral("Imported: ") + QString::fromStdString(FormatCount(imported)) +
                          QStringLiteral("\n") + QStringLiteral("Skipped due to existing: ") +
                          QString::fromStdString(FormatCount(skipped)));
}

void TfrmDLGProperties::ToolButton7Click()
{
    const QString path = Dialogs().OpenFileName(
        this, QStringLiteral("Open Tag Contents from Text File"), QString(), QtFilter(TextFilesFilter));
    if (path.isEmpty())
        return;
    TTextFile file;
    std::string error;
    // Failure comes back as a result and a text, not as an exception, hence no try block. The memo
    // is replaced only after a successful read.
    if (!ReadTextFile(path.toStdString(), file, error)) {
        ReportError(QString::fromStdString(error));
        return;
    }
    SetMemoLines(memTagContents_, ToQLines(file.lines));
}

void TfrmDLGProperties::ToolButton9Click()
{
    const QString path = Dialogs().OpenFileName(this, QStringLiteral("Add Filename to Content"),
                                                QString(), QtFilter(QStringLiteral("Any File|*.*")));
    if (!path.isEmpty())
        memTagContents_->insertPlainText(path);
}

void TfrmDLGProperties::ToolButton11Click()
{
    const QString path =
        Dialogs().SaveFileName(this, QStringLiteral("Save Contents to Text File"), QString(),
                               QtFilter(TextFilesFilter), QString());
    if (path.isEmpty())
        return;
    std::string error;
    if (!WriteTextFile(path.toStdString(), ToStdLines(MemoLines(memTagContents_)), "\n", error))
        ReportError(QString::fromStdString(error));
}

void TfrmDLGProperties::btnTagContentsPasteClick()
{
    memTagContents_->paste();
}

void TfrmDLGProperties::btnTextEditorClick()
{
    // The editor works on this copy, and the memo takes it over only when EditText returns true.
    // The project file is not touched until a tag command writes it.
    QStringList lines = MemoLines(memTagContents_);
    if (EditText(this, &lines, QStringLiteral("mivoTextGen V1.0"), QString::fromLatin1(MessageCaption)))
        SetMemoLines(memTagContents_, lines);
}

} // namespace mivo
