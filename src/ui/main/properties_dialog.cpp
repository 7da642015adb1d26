// The properties dialog: its pages, filling and reading them, and the command that opens it.
// The tag commands live in properties_dialog_tags.cpp.
#include "ui/main/properties_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "project/project_sections.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "project/caption.h"
#include "ui/common/app_icons.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_page.h"
#include "ui/common/dialog_seam.h"
#include "ui/main/mask_dialog.h"
#include "ui/common/memo_lines.h"
#include "ui/common/readable_colour.h"
#include "ui/common/tool_buttons.h"
#include "ui/common/warning_dialog.h"

namespace mivo {

namespace {

const QString ErrorCaption = QString::fromLatin1(MessageCaption);

// Q and S both go through UTF-8, so text taken from a project and handed back unedited keeps its
// characters.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// Letters typed into the box become capitals; text set by the program stays as it is.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The line edit takes over the changed `input`, and Acceptable means that nothing typed is
    // refused. The whole text arrives here, not just the new letter: typing "a" after a stored
    // "news" gives "NEWSA".
    State validate(QString& input, int& /*position*/) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

void SetTextColour(QWidget* widget, const QColor& colour)
{
    KeepReadable(widget, QPalette::WindowText, colour, QPalette::Window);
}

using TPage = TDialogPage;

// The header label is named after its page, so "pgNotes" gets "lblHeaderpgNotes".
TPage NewPage(const QString& name, const QString& header)
{
    return NewDialogPage(name, header, QStringLiteral("lblHeader") + name, Qt::blue);
}

void AddRow(const TPage& page, const QString& caption, QWidget* control,
            Qt::Alignment captionAlignment = Qt::AlignVCenter)
{
    AddDialogRow(page, caption, control, captionAlignment);
}
constexpr auto NewEdit = NewNamedEdit;

// The button inside an edit box, named after the box.
QAction* AddEditButton(QLineEdit* edit, const QIcon& icon, const QString& hint)
{
    // The edit box is the parent of the action and frees it. The name is derived from the box, as
    // "deSourceButton" from "deSource", so the box must have its name before this call.
    QAction* button = edit->addAction(icon, QLineEdit::TrailingPosition);
    button->setObjectName(edit->objectName() + QStringLiteral("Button"));
    button->setToolTip(hint);
    return button;
}

QDateEdit* NewDateBox(const QString& name)
{
    auto* box = new QDateEdit;
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));  // ten characters at most
    return box;
}

// The memo has no parent yet. The caller must put it into a layout, which gives it one and with it
// an owner.
QPlainTextEdit* NewMemo(const QString& name, bool wrap)
{
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    // The Tab key types a tab character into the text instead of moving to the next control.
    memo->setTabChangesFocus(false);
    memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

// Shows a tag's content, whose lines each end in a line break, on one line of the report:
// the breaks between lines as a return mark, the last one not at all.
class TOneLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes the text that is painted, while the item keeps its own with the real line breaks.
    // Content "a\nb\n" loses the last break and is shown as "a ↵ b".
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base class has turned each line break into a line separator.
        QString& text = option->text;
        // Brings any plain line break still left to the same character, so the two steps below
        // have one kind to look for.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // Takes off a single break. Content that ends in an empty line, such as "a\n\n", therefore
        // still shows one return mark after the "a".
        if (text.endsWith(QChar::LineSeparator))
            text.chop(1);
        text.replace(QChar::LineSeparator, QStringLiteral(" \u21B5 "));
    }
};

// The date boxes show no time, so the time of day is carried over from the original: 5 March 14:30
// changed to 7 March becomes 7 March 14:30. An original that is not valid has no time to keep and
// gets midnight.
QDateTime WithDate(const QDateTime& original, const QDate& date)
{
    return QDateTime(date, original.isValid() ? original.time() : QTime(0, 0));
}

} // namespace

TfrmDLGProperties::TfrmDLGProperties(std::string projectFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      projectFile_(std::move(projectFile))
{
    setObjectName(QStringLiteral("frmDLGProperties"));
    setWindowTitle(QStringLiteral("mivoGen :: File Properties"));
    PaintDialogAsPage(this);

    // Has to exist before the page methods run, since each of them ends by adding its page to it.
    nbSelector_ = new QStackedWidget(this);
    nbSelector_->setObjectName(QStringLiteral("nbSelector"));
    // The stack numbers its pages in the order of these calls: general 0, notes 1, settings 2,
    // tags 3. CreateSelector lists its entries in the same order, so a new page needs the same
    // place in both. The selector comes last, when the pages its slot switches between are there.
    CreateGeneralPage();
    CreateNotesPage();
    CreateSettingsPage();
    CreateMojoTagsPage();
    CreateSelector();

    LayOutSelectorDialog(this, tvSelector_, nbSelector_);

    // Fixed size: large enough for the tag page, larger where the desktop's font needs it.
    resize(QSize(720, 520).expandedTo(sizeHint()));

    // FormCreate: the first entry and its page.
    tvSelector_->setCurrentItem(tvSelector_->topLevelItem(0));
    // Sets the first page directly, so the opening page does not hang on the selection signal
    // reaching tvSelectorClick.
    nbSelector_->setCurrentIndex(0);
}

void TfrmDLGProperties::CreateSelector()
{
    tvSelector_ = NewPageSelector(
        this,
        {{QStringLiteral("General Properties"), QStyle::SP_FileDialogInfoView},
         {QStringLiteral("Notes"), QStyle::SP_FileDialogDetailedView},
         {QStringLiteral("Project Settings"), QStyle::SP_FileDialogContentsView},
         {QStringLiteral("MojoTags"), QStyle::SP_FileDialogListView}},
        24, 170);
    // The selection signal also comes when the arrow keys move through the entries, which a click
    // signal would miss.
    connect(tvSelector_, &QTreeWidget::itemSelectionChanged, this,
            &TfrmDLGProperties::tvSelectorClick);
}

void TfrmDLGProperties::CreateGeneralPage()
{
    const TPage page = NewPage(QStringLiteral("Page1"), QStringLiteral("General Properties"));
    txtTitle_ = NewEdit(QStringLiteral("txtTitle"));
    txtAuthor_ = NewEdit(QStringLiteral("txtAuthor"));
    txtSubject_ = NewEdit(QStringLiteral("txtSubject"));
    txtEMail_ = NewEdit(QStringLiteral("txtEMail"));
    txtWebsite_ = NewEdit(QStringLiteral("txtWebsite"));
    txtCopyright_ = NewEdit(QStringLiteral("txtCopyright"));
    txtTagLine_ = NewEdit(QStringLiteral("txtTagLine"));
    deCreated_ = NewDateBox(QStringLiteral("deCreated"));
    deModified_ = NewDateBox(QStringLiteral("deModified"));
    txtTags_ = NewEdit(QStringLiteral("txtTags"));
    // The box is the validator's parent and so its owner. SetProject counts on this when it takes
    // the validator off for a moment and puts the same one back.
    txtTags_->setValidator(new TUpperCaseValidator(txtTags_));
    // The box has its button, which does nothing.
    AddEditButton(txtTags_, AppIcon(QStringLiteral("tag"), QStringLiteral("fill")), QString());

    AddRow(page, QStringLiteral("Title : "), txtTitle_);
    AddRow(page, QStringLiteral("Author : "), txtAuthor_);
    AddRow(page, QStringLiteral("Subject : "), txtSubject_);
    AddRow(page, QStringLiteral("E-Mail : "), txtEMail_);
    AddRow(page, QStringLiteral("Website : "), txtWebsite_);
    AddRow(page, QStringLiteral("Copyright : "), txtCopyright_);
    AddRow(page, QStringLiteral("Tag-Line : "), txtTagLine_);
    AddRow(page, QStringLiteral("Created : "), deCreated_);
    AddRow(page, QStringLiteral("Modified : "), deModified_);
    AddRow(page, QStringLiteral("Tags : "), txtTags_);
    // The stretch takes up the spare height below, so the rows stay together at the top of the
    // page.
    page.column->addStretch();
    nbSelector_->addWidget(page.page);
}

void TfrmDLGProperties::CreateNotesPage()
{
    const TPage page = NewPage(QStringLiteral("pgNotes"), QStringLiteral("Project Notes"));
    // Without wrapping, a long line of the notes stays one line on the screen and is reached with
    // the horizontal scroll bar.
    memNotes_ = NewMemo(QStringLiteral("memNotes"), /*wrap=*/false);
    page.column->addWidget(memNotes_, 1);
    nbSelector_->addWidget(page.page);
}

void TfrmDLGProperties::CreateSettingsPage()
{
    const TPage page = NewPage(QStringLiteral("pgSettings"), QStringLiteral("Project Settings"));
    const QIcon folderIcon = AppIcon(QStringLiteral("folder-open"), QStringLiteral("browse"));
    const QIcon maskIcon = AppIcon(QStringLiteral("view-filter"), QStringLiteral("mask"));

    // Source and destination get a button that picks a folder, the two masks one that opens the
    // filter builder. All four boxes can still be typed into directly.
    deSource_ = NewEdit(QStringLiteral("deSource"));
    connect(AddEditButton(deSource_, folderIcon, QStringLiteral("Select Source Directory Root")),
            &QAction::triggered, this, &TfrmDLGProperties::deSourceButtonClick);
    deDestination_ = NewEdit(QStringLiteral("deDestination"));
    connect(AddEditButton(deDestination_, folderIcon,
                          QStringLiteral("Select Destination Directory Root")),
            &QAction::triggered, this, &TfrmDLGProperties::deDestinationButtonClick);
    txtMask_ = NewEdit(QStringLiteral("txtMask"));
    connect(AddEditButton(txtMask_, maskIcon, QStringLiteral("Click to use filter builder")),
            &QAction::triggered, this, &TfrmDLGProperties::txtMaskButtonClick);
    txtCopyMask_ = NewEdit(QStringLiteral("txtCopyMask"));
    connect(AddEditButton(txtCopyMask_, maskIcon, QStringLiteral("Click to use filter builder")),
            &QAction::triggered, this, &TfrmDLGProperties::txtCopyMaskButtonClick);

    lbOptions_ = new QListWidget;
    lbOptions_->setObjectName(QStringLiteral("lbOptions"));
    // The row numbers carry meaning: SetProject and EditedProject take row 0 as Recurse, 1 as
    // MaintainDirs and 2 as Overwrite. Moving or inserting a text here needs the same change in
    // both, and in the 3 of the height below.
    for (const char* text : {"Recursively Search Source Directory ? ",
                             "Maintain Directory Structure ? ",
                             "Overwrite Files in Destination Directory ? "}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), lbOptions_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows its check box only once it has a check state, so this is needed even
        // though SetProject sets the real values later.
        item->setCheckState(Qt::Unchecked);
    }
    // Room for the three rows, the frame at top and bottom, and 4 pixels to spare: rows of 20 and
    // a frame of 1 give 60 + 2 + 4 = 66. It must follow the loop, because an empty list has no row
    // to measure and returns -1.
    lbOptions_->setFixedHeight(3 * lbOptions_->sizeHintForRow(0) + 2 * lbOptions_->frameWidth() +
                               4);
    txtOutExt_ = NewEdit(QStringLiteral("txtOutExt"));

    AddRow(page, QStringLiteral("Source Directory : "), deSource_);
    AddRow(page, QStringLiteral("Destination Directory : "), deDestination_);
    AddRow(page, QStringLiteral("File Mask : "), txtMask_);
    AddRow(page, QStringLiteral("Copy Only File Mask : "), txtCopyMask_);
    AddRow(page, QStringLiteral("Other Options : "), lbOptions_, Qt::AlignTop);
    AddRow(page, QStringLiteral("Template File Output Ext : "), txtOutExt_);
    page.column->addStretch();
    nbSelector_->addWidget(page.page);
}

void TfrmDLGProperties::CreateMojoTagsPage()
{
    const TPage page = NewPage(QStringLiteral("pgMojoTags"), QStringLiteral("Project MojoTags"));
    auto* hint = new QLabel(
        QStringLiteral("When referencing these tags in your templates, use #<tag name># to do "
                       "so.  Case insensitive, but must be enclosed by #'s\n"
                       "Do not include them yourself in these names, they will be used "
                       "automatically when replacing them on execution."),
        page.page);
    hint->setObjectName(QStringLiteral("lblTagHint"));
    // The text contains "<tag name>", which automatic format detection could take for markup and
    // leave out of the display.
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    SetTextColour(hint, Qt::blue);
    // Index 1 places the hint directly after the first item of the page's column.
    page.column->insertWidget(1, hint);

    txtTagName_ = NewEdit(QStringLiteral("txtTagName"));
    AddRow(page, QStringLiteral("Tag : "), txtTagName_);

    // A row takes one control, so the tool bar and the memo are put together in a plain widget
    // without margins or spacing.
    auto* contents = new QWidget;
    auto* contentsColumn = new QVBoxLayout(contents);
    contentsColumn->setContentsMargins(0, 0, 0, 0);
    contentsColumn->setSpacing(0);
    auto* tbContents = new QToolBar(contents);
    tbContents->setObjectName(QStringLiteral("tbTagContents"));
    tbContents->setIconSize(QSize(16, 16));
    QToolButton* toolButton7 = AddToolButton(tbContents, QStyle::SP_DialogOpenButton,
                                             QStringLiteral("ToolButton7"),
                                             QStringLiteral("Open Tag Contents from Text File"));
    tbContents->addSeparator();
    QToolButton* toolButton9 = AddToolButton(tbContents, QStyle::SP_FileLinkIcon,
                                             QStringLiteral("ToolButton9"),
                                             QStringLiteral("Add Filename to Content"));
    tbContents->addSeparator();
    QToolButton* toolButton11 = AddToolButton(tbContents, QStyle::SP_DialogSaveButton,
                                              QStringLiteral("ToolButton11"),
                                              QStringLiteral("Save Contents to Text File"));
    tbContents->addSeparator();
    QToolButton* btnPaste = AddToolButton(tbContents, QStyle::SP_FileDialogDetailedView,
                                          QStringLiteral("btnTagContentsPaste"),
                                          QStringLiteral("Paste from Clipboard into Content"));
    // The icon belongs to the button's default action, so it is changed there. Where the desktop
    // theme has no "edit-paste", the second argument keeps the icon the button was created with.
    btnPaste->defaultAction()->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste"),
                                                        btnPaste->icon()));
    tbContents->addSeparator();
    QToolButton* btnTextEditor = AddToolButton(tbContents, QStyle::SP_FileIcon,
                                               QStringLiteral("btnTextEditor"),
                                               QStringLiteral("Edit Content in Larger Editor"));
    btnTextEditor->defaultAction()->setIcon(
        AppIcon(QStringLiteral("accessories-text-editor"), QStringLiteral("editor")));
    memTagContents_ = NewMemo(QStringLiteral("memTagContents"), /*wrap=*/true);
    // The fixed height leaves the spare space of the page to the tag list, which is added with a
    // stretch factor of 1.
    memTagContents_->setFixedHeight(88);
    contentsColumn->addWidget(tbContents);
    contentsColumn->addWidget(memTagContents_);
    AddRow(page, QStringLiteral("Tag Contents : "), contents, Qt::AlignTop);

    auto* tbTags = new QToolBar(page.page);
    tbTags->setObjectName(QStringLiteral("tbTags"));
    tbTags->setIconSize(QSize(16, 16));
    QToolButton* btnAddTag = AddToolButton(tbTags, QStyle::SP_FileDialogNewFolder,
                                           QStringLiteral("btnAddTag"),
                                           QStringLiteral("Add Tag using Details Set in Field Above"));
    btnAddTag->defaultAction()->setIcon(AppIcon(QStringLiteral("list-add"), QStringLiteral("new")));
    tbTags->addSeparator();
    QToolButton* toolButton3 = AddToolButton(tbTags, QStyle::SP_FileDialogContentsView,
                                             QStringLiteral("ToolButton3"),
                                             QStringLiteral("Edit Selected Tag"));
    toolButton3->defaultAction()->setIcon(
        AppIcon(QStringLiteral("document-edit"), QStringLiteral("editor")));
    QToolButton* toolButton4 = AddToolButton(tbTags, QStyle::SP_DialogSaveButton,
                                             QStringLiteral("ToolButton4"),
                                             QStringLiteral("Save Fields to Selected Tag"));
    toolButton4->defaultAction()->setIcon(
        AppIcon(QStringLiteral("document-save"), QStringLiteral("save")));
    tbTags->addSeparator();
    QToolButton* toolButton6 = AddToolButton(tbTags, QStyle::SP_TrashIcon,
                                             QStringLiteral("ToolButton6"),
                                             QStringLiteral("Delete (Permanantly) Selected Tags"));
    tbTags->addSeparator();
    QToolButton* btnImport = AddToolButton(
        tbTags, QStyle::SP_ArrowDown, QStringLiteral("btnImportFromProject"),
        QStringLiteral("Import Tags from Existing Project (Will not overwrite existing tags!)"));
    btnImport->defaultAction()->setIcon(
        AppIcon(QStringLiteral("document-import"), QStringLiteral("open")));
    page.column->addWidget(tbTags);

    lvTags_ = new QTreeWidget(page.page);
    lvTags_->setObjectName(QStringLiteral("lvTags"));
    lvTags_->setColumnCount(2);
    lvTags_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Contents")});
    lvTags_->setRootIsDecorated(false);
    // The view may measure one row and use its height for the rest. This holds because the
    // delegate set below puts contents of several lines on one.
    lvTags_->setUniformRowHeights(true);
    lvTags_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvTags_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing a cell in place would change a row without passing through a tag command, and so
    // without the file being written.
    lvTags_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTags_->setColumnWidth(0, 150);
    // The contents column takes whatever width the 150 pixels of the name column leave over.
    lvTags_->header()->setStretchLastSection(true);
    lvTags_->header()->setSortIndicatorShown(false);
    // Grid lines between the cells of the report.
    lvTags_->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid palette(midlight);"
        " border-bottom: 1px solid palette(midlight); }"
        "QTreeView::item:selected { background: palette(highlight);"
        " color: palette(highlighted-text); }"));
    // The contents column alone needs the delegate; names are drawn the usual way. The view does
    // not take ownership of a delegate, so the tree is also given as its parent, to free it.
    lvTags_->setItemDelegateForColumn(1, new TOneLineDelegate(lvTags_));
    page.column->addWidget(lvTags_, 1);

    auto* warning = new QLabel(QStringLiteral("This writes directly to the project file!"),
                               page.page);
    warning->setObjectName(QStringLiteral("lblWritesDirectly"));
    warning->setAlignment(Qt::AlignCenter);
    SetTextColour(warning, Qt::red);
    page.column->addWidget(warning);
    nbSelector_->addWidget(page.page);

    connect(toolButton7, &QToolButton::clicked, this, &TfrmDLGProperties::ToolButton7Click);
    connect(toolButton9, &QToolButton::clicked, this, &TfrmDLGProperties::ToolButton9Click);
    connect(toolButton11, &QToolButton::clicked, this, &TfrmDLGProperties::ToolButton11Click);
    connect(btnPaste, &QToolButton::clicked, this, &TfrmDLGProperties::btnTagContentsPasteClick);
    connect(btnTextEditor, &QToolButton::clicked, this, &TfrmDLGProperties::btnTextEditorClick);
    connect(btnAddTag, &QToolButton::clicked, this, &TfrmDLGProperties::btnAddTagClick);
    connect(toolButton3, &QToolButton::clicked, this, &TfrmDLGProperties::ToolButton3Click);
    connect(toolButton4, &QToolButton::clicked, this, &TfrmDLGProperties::ToolButton4Click);
    connect(toolButton6, &QToolButton::clicked, this, &TfrmDLGProperties::ToolButton6Click);
    connect(btnImport, &QToolButton::clicked, this, &TfrmDLGProperties::btnImportFromProjectClick);
    // A click on a row does the same as the "Edit Selected Tag" button. The signal also passes the
    // item and the column, which the slot does not take, so it has to find the row from the list
    // itself.
    connect(lvTags_, &QTreeWidget::itemClicked, this, &TfrmDLGProperties::ToolButton3Click);
}

// Fills the general, notes and settings pages; the tag list has its own loader, LoadTagList.
// EditedProject and Notes read the same controls back, so a field added here has to be added there
// too, or its edits are lost on OK.
void TfrmDLGProperties::SetProject(const Project& project, const QStringList& notes)
{
    txtTitle_->setText(Q(project.Title));
    txtAuthor_->setText(Q(project.Author));
    txtCopyright_->setText(Q(project.Copyright));
    txtSubject_->setText(Q(project.Subject));
    txtTagLine_->setText(Q(project.TagLine));
    // Capitals only for what the user types: the stored keywords are shown as they are.
    const QValidator* upperCase = txtTags_->validator();
    // With the validator in place, setText would pass the stored keywords through it and turn them
    // into capitals. Taking it off does not delete it, so the pointer held above is still good
    // when it goes back on.
    txtTags_->setValidator(nullptr);
    txtTags_->setText(Q(project.Tags));
    txtTags_->setValidator(upperCase);
    deCreated_->setDate(project.Created.date());
    deModified_->setDate(project.Modified.date());
    txtEMail_->setText(Q(project.EMail));
    txtWebsite_->setText(Q(project.Website));
    txtMask_->setText(Q(project.Mask));
    txtCopyMask_->setText(Q(project.CopyMask));
    memNotes_->clear();
    SetMemoLines(memNotes_, notes);
    deSource_->setText(Q(project.SourceDir));
    deDestination_->setText(Q(project.DestDir));
    // The flags stand in the order of the rows that CreateSettingsPage makes.
    const bool flags[] = {project.Recurse, project.MaintainDirs, project.Overwrite};
    for (int i = 0; i < 3; ++i)
        lbOptions_->item(i)->setCheckState(flags[i] ? Qt::Checked : Qt::Unchecked);
    txtOutExt_->setText(Q(project.TempFileOutExt));
}

// Starts from a copy, so whatever has no control in the dialog, such as FileName, passes through
// unchanged. The argument itself is left alone, and the caller decides whether to take the result.
Project TfrmDLGProperties::EditedProject(const Project& project) const
{
    Project p = project;
    p.Title = S(txtTitle_->text());
    p.Author = S(txtAuthor_->text());
    p.Copyright = S(txtCopyright_->text());
    p.Subject = S(txtSubject_->text());
    p.TagLine = S(txtTagLine_->text());
    p.Tags = S(txtTags_->text());
    // The box supplies the day and the project's old value the time of day, so pressing OK without
    // an edit does not reset the time to midnight.
    p.Created = WithDate(project.Created, deCreated_->date());
    p.Modified = WithDate(project.Modified, deModified_->date());
    p.EMail = S(txtEMail_->text());
    p.Website = S(txtWebsite_->text());
    p.Mask = S(txtMask_->text());
    p.CopyMask = S(txtCopyMask_->text());
    p.SourceDir = S(deSource_->text());
    p.DestDir = S(deDestination_->text());
    p.Recurse = lbOptions_->item(0)->checkState() == Qt::Checked;
    p.MaintainDirs = lbOptions_->item(1)->checkState() == Qt::Checked;
    p.Overwrite = lbOptions_->item(2)->checkState() == Qt::Checked;
    p.TempFileOutExt = S(txtOutExt_->text());
    return p;
}

QStringList TfrmDLGProperties::Notes() const
{
    return MemoLines(memNotes_);
}

void TfrmDLGProperties::tvSelectorClick()
{
    // No current entry leaves the page as it is. The entry holds its page number under UserRole;
    // an entry without one would read as 0, the general page.
    if (QTreeWidgetItem* node = tvSelector_->currentItem())
        nbSelector_->setCurrentIndex(node->data(0, Qt::UserRole).toInt());
}

void TfrmDLGProperties::txtMaskButtonClick()
{
    // The result goes into the box unchecked, so EditMask has to give back the old text itself
    // when the user cancels. The same goes for the copy mask below.
    txtMask_->setText(EditMask(this, txtMask_->text()));
}

void TfrmDLGProperties::txtCopyMaskButtonClick()
{
    txtCopyMask_->setText(EditMask(this, txtCopyMask_->text()));
}

// Unlike the main window's, these boxes take the picked folder as it is.
void TfrmDLGProperties::deSourceButtonClick()
{
    // The present text is passed along as the folder to start from. An empty result means that no
    // folder was picked, and the box then keeps what it had.
    const QString folder = Dialogs().ExistingDirectory(
        this, QStringLiteral("Select Source Directory Root"), deSource_->text());
    if (!folder.isEmpty())
        deSource_->setText(folder);
}

void TfrmDLGProperties::deDestinationButtonClick()
{
    // Works as for the source directory: an empty result leaves the box alone.
    const QString folder = Dialogs().ExistingDirectory(
        this, QStringLiteral("Select Destination Directory Root"), deDestination_->text());
    if (!folder.isEmpty())
        deDestination_->setText(folder);
}

void TfrmDLGProperties::ReportError(const std::exception& error)
{
    // The exception's text is read as UTF-8 and goes on to the overload that shows it.
    ReportError(QString::fromStdString(error.what()));
}

void TfrmDLGProperties::ReportError(const QString& message)
{
    // ShowPropertiesDialog also reports errors after the dialog has closed. A hidden dialog is no
    // use as the parent of a message, so the window behind it is used then.
    Dialogs().Message(isVisible() ? this : parentWidget(), ErrorCaption, message);
}

// Reads the file, captures the window, runs the dialog and, after OK, writes the tag list, then
// the notes, then the project. False stands for several outcomes: no file name, a file that cannot
// be read, a cancelled dialog, or a failed write. In the last case the project has still taken the
// new values, so false does not mean that nothing changed.
bool ShowPropertiesDialog(QWidget* parent, TProjectState& state)
{
    Project& project = state.project;
    // Checked before anything else, because the tag commands and the notes need a file to work on.
    if (project.FileName.empty()) {
        ShowWarning(parent, ErrorCaption, QStringLiteral("There is no filename!"));
        return false;
    }

    TfrmDLGProperties dialog(project.FileName, parent);
    QStringList notes;
    try {
        // Read and released before the dialog shows: the tag commands write the file while
        // the dialog is open, and a store kept open would hold the file as it was before them.
        TProjectFile file(project.FileName);
        dialog.LoadTagList(file);
        // The notes are copied out here because `file` ends with this block, while they are needed
        // for SetProject further down.
        notes = ToQLines(file.Notes());
        file.Save();
    } catch (const std::exception& error) {
        // The dialog has not been shown yet, so the message goes over the parent window. Returning
        // here comes before Capture and leaves the project as it was.
        Dialogs().Message(parent, ErrorCaption, QString::fromStdString(error.what()));
        return false;
    }
    // `project` refers to the one inside `state`, so what is captured here is what SetProject then
    // shows. Captured later, the dialog would open on older values than the window has.
    state.Capture();
    dialog.SetProject(project, notes);
    CentreOver(dialog, parent ? parent->window() : nullptr);
    // Cancel drops the dialog's fields, but what Capture brought into the project stays.
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return false;

    // The tag list, then the notes into the file as the tag commands left it.
    bool written = true;
    try {
        // If this fails, the notes are not attempted either, and the user sees one message instead
        // of two.
        dialog.SaveTagList();
    } catch (const std::exception& error) {
        dialog.ReportError(error);
        written = false;
    }
    // Done even when the tag list could not be written, so the user's edits are not lost with the
    // dialog.
    project = dialog.EditedProject(project);
    if (written) {
        try {
            // Opened anew, and only after SaveTagList has finished, so that saving the notes does
            // not put an older tag list back. EditedProject keeps the file name, so this is the
            // file the dialog worked on.
            TProjectFile file(project.FileName);
            file.WriteNotes(ToStdLines(dialog.Notes()));
            file.Save();
        } catch (const std::exception& error) {
            dialog.ReportError(error);
            written = false;
        }
    }
    // Comes after the project has taken its new values and before the check for failure, so the
    // window shows the edits in both cases.
    state.Show();
    if (!written) {
        // The edits stay in the window, to be saved once the file can be written.
        project.Dirty = true;
        return false;
    }
    // Reached when both writes went through; the outcome of this last save becomes the result.
    return SaveProject(state, project.FileName);
}

} // namespace mivo
