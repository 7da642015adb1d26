#include "ui/editor/boiler_plate_panel.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/text_helpers.h"
#include "engine/boiler_plate.h"
#include "project/caption.h"
#include "project/ini_store.h"
#include "ui/common/app_icons.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/warning_dialog.h"
#include "ui/editor/editor_document.h"

namespace mivo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

const TStringList newPlateLines = {"VAR0=", "VAR1=", "VAR2=", "VAR3=",    "VAR4=",    "VAR5=",
                                   "VAR6=", "VAR7=", "VAR8=", "VAR9=", "OUTFILE=", "TEMPLATE="};

std::string PlateSection(const std::string& name)
{
    return "Plate_" + name;
}

// The button `name` of the tool bar: the window's own when it made one, else a new one after a
// separator.
QAction* Button(QToolBar* bar, const char* name, const QIcon& icon, const QString& hint)
{
    for (QAction* action : bar->actions())
        if (action->objectName() == QStringLiteral("act") + QString::fromLatin1(name)) {
            action->setEnabled(true);
            return action;
        }
    if (!bar->actions().isEmpty())
        bar->addSeparator();
    QAction* action = bar->addAction(icon, hint);
    action->setObjectName(QStringLiteral("act") + QString::fromLatin1(name));
    action->setToolTip(hint);
    bar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TBoilerPlatePanel::TBoilerPlatePanel(QListWidget* lbBoiler, QToolBar* tbBoiler,
                                     TEditorDocument& document, TPlateHost& host,
                                     QWidget* window)
    : QObject(window), lbBoiler_(lbBoiler), document_(document), host_(host), window_(window)
{
    setObjectName(QStringLiteral("BoilerPlatePanel"));
    lbBoiler_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbBoiler_->setSortingEnabled(false);

    QAction* add = Button(tbBoiler, "btnAddBoiler", AppIcon("list-add", "new"),
                          QStringLiteral("Add plate"));
    QAction* remove = Button(tbBoiler, "btnDeleteBoiler", AppIcon("list-remove", "clear"),
                             QStringLiteral("Delete plate"));
    QAction* store = Button(tbBoiler, "btnSaveBoiler", AppIcon("document-save", "save"),
                            QStringLiteral("Store plate"));
    connect(add, &QAction::triggered, this, &TBoilerPlatePanel::btnAddBoilerClick);
    connect(remove, &QAction::triggered, this, &TBoilerPlatePanel::btnDeleteBoilerClick);
    connect(store, &QAction::triggered, this, &TBoilerPlatePanel::btnSaveBoilerClick);

    actFileNewBoiler_ = new QAction(QStringLiteral("New Boiler Plate File"), this);
    actFileNewBoiler_->setObjectName(QStringLiteral("actFileNewBoiler"));
    actFileNewBoiler_->setProperty("category", QStringLiteral("File"));
    actFileNewBoiler_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    actFileNewBoiler_->setShortcutContext(Qt::WindowShortcut);
    connect(actFileNewBoiler_, &QAction::triggered, this,
            &TBoilerPlatePanel::actFileNewBoilerExecute);

    // A click runs the switch, and so does choosing a plate with the keyboard. A click on the
    // plate already shown changes no selection, so the click itself runs the switch then.
    connect(lbBoiler_, &QListWidget::itemSelectionChanged, this,
            &TBoilerPlatePanel::lbBoilerSelectionChanged);
    connect(lbBoiler_, &QListWidget::itemClicked, this, &TBoilerPlatePanel::lbBoilerItemClicked);
    lbBoiler_->viewport()->installEventFilter(this);
}

bool TBoilerPlatePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: while the list is being destroyed its viewport still sends events, and
    // the list may no longer be asked for anything.
    if (event->type() == QEvent::MouseButtonPress && watched == lbBoiler_->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = lbBoiler_->indexAt(press->position().toPoint()).row();
        pressOnShownPlate_ = row >= 0 && row == lbBoiler_->currentRow();
    }
    return QObject::eventFilter(watched, event);
}

void TBoilerPlatePanel::lbBoilerSelectionChanged()
{
    if (selecting_)
        return;
    // The plate on screen stays selected (a Ctrl+click would clear it): a save runs the switch
    // to store that plate, and the switch does nothing without a selected plate.
    if (SelectedRow() < 0 && currentPlate_ >= 0 && currentPlate_ < lbBoiler_->count()) {
        SelectRow(currentPlate_);
        return;
    }
    lbBoilerClick();
}

void TBoilerPlatePanel::lbBoilerItemClicked()
{
    if (pressOnShownPlate_)
        lbBoilerClick();
    pressOnShownPlate_ = false;
}

// ---- State -----------------------------------------------------------------------------------

void TBoilerPlatePanel::SelectRow(int row)
{
    selecting_ = true;
    lbBoiler_->setCurrentRow(row);
    selecting_ = false;
}

int TBoilerPlatePanel::SelectedRow() const
{
    const int row = lbBoiler_->currentRow();
    if (row < 0 || !lbBoiler_->item(row)->isSelected())
        return -1;
    return row;
}

std::string TBoilerPlatePanel::PlateName(int row) const
{
    return S(lbBoiler_->item(row)->text());
}

std::string TBoilerPlatePanel::CurrentPlateName() const
{
    return currentPlate_ >= 0 && currentPlate_ < lbBoiler_->count() ? PlateName(currentPlate_)
                                                                    : std::string();
}

TStringList TBoilerPlatePanel::PlateNames() const
{
    TStringList names;
    for (int row = 0; row < lbBoiler_->count(); ++row)
        names.push_back(PlateName(row));
    return names;
}

QString TBoilerPlatePanel::HeaderText() const
{
    std::string text = "Plate: " + FormatCount(SelectedRow()) + " / " + FormatCount(lbBoiler_->count());
    // A plate that runs once per row of a data file says so: it writes many pages.
    if (currentPlate_ >= 0)
        for (const std::string& line : document_.Lines()) {
            std::string name;
            std::string value;
            if (SplitPlateLine(line, name, value) && SameTextNoCase(name, "DATA") && !value.empty()) {
                text += " - a page per row of " + value;
                break;
            }
        }
    return Q(text);
}

void TBoilerPlatePanel::ReportError(const std::exception& error)
{
    ShowWarning(window_, QString::fromLatin1(MessageCaption), QString::fromUtf8(error.what()));
}

// ---- The plate switch ------------------------------------------------------------------------

void TBoilerPlatePanel::lbBoilerClick()
{
    try {
        PlateSwitch();
    } catch (const TIniIoError& error) {
        ReportError(error);
    }
}

void TBoilerPlatePanel::PlateSwitch()
{
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    TBigIniFile store(document_.FilePath());
    if (currentPlate_ >= 0 && currentPlate_ < lbBoiler_->count()) {
        store.WriteNumberedList(PlateSection(PlateName(currentPlate_)), document_.Lines());
        store.UpdateFile();
    }
    currentPlate_ = selected;
    TStringList lines;
    store.ReadNumberedList(PlateSection(PlateName(selected)), lines, "");
    document_.SetLines(lines);
    document_.SetModified(false);
}

bool TBoilerPlatePanel::LoadPlates()
{
    currentPlate_ = -1;
    selecting_ = true;
    lbBoiler_->clear();
    selecting_ = false;
    document_.SetLines({});
    TStringList names;
    try {
        TBigIniFile store(document_.FilePath());
        store.ReadNumberedList("Boilers", names, "");
    } catch (const TIniIoError& error) {
        ReportError(error);
        return false;
    }
    selecting_ = true;
    for (const std::string& name : names)
        lbBoiler_->addItem(Q(name));
    selecting_ = false;
    if (names.empty()) {
        ShowWarning(window_, QString::fromLatin1(MessageCaption),
                    QStringLiteral("To start a boiler plate, use the Add button to create a file "
                                   "specification."));
        return true;
    }
    SelectRow(0);
    lbBoilerClick();
    return true;
}

bool TBoilerPlatePanel::SavePlates(const std::string& path)
{
    try {
        if (currentPlate_ != -1)
            PlateSwitch();
        TBigIniFile store(path);
        store.WriteNumberedList("Boilers", PlateNames());
        store.UpdateFile();
    } catch (const TIniIoError& error) {
        ReportError(error);
        return false;
    }
    return true;
}

// ---- Add, delete, store ----------------------------------------------------------------------

void TBoilerPlatePanel::btnAddBoilerClick()
{
    if (document_.FilePath().empty())
        return;
    QString answer;
    if (!Dialogs().InputBox(window_, QString::fromLatin1(MessageCaption),
                            QStringLiteral("Enter Boiler Plate Name:"), answer) ||
        answer.isEmpty())
        return;
    const std::string name = S(answer);
    // Sections of names that differ only in letter case are one section of the store, so such
    // names are one plate.
    for (const std::string& listed : PlateNames())
        if (SameTextNoCase(listed, name))
            return;

    try {
        selecting_ = true;
        lbBoiler_->addItem(answer);
        selecting_ = false;
        {
            TBigIniFile store(document_.FilePath());
            store.WriteNumberedList("Boilers", PlateNames());
            store.UpdateFile();
        }
        SelectRow(lbBoiler_->count() - 1);
        PlateSwitch();
    } catch (const TIniIoError& error) {
        ReportError(error);
        return;
    }
    document_.SetLines(newPlateLines);
    document_.SetModified(false);
}

void TBoilerPlatePanel::btnDeleteBoilerClick()
{
    const int selected = SelectedRow();
    if (document_.FilePath().empty() || selected < 0)
        return;
    // Only an explicit Yes deletes: closing the question is No.
    if (Ask(window_, QStringLiteral("Are you sure, there is no undo for this action?")) !=
        TAskResult::Yes)
        return;

    const std::string name = PlateName(selected);
    selecting_ = true;
    delete lbBoiler_->takeItem(selected);
    selecting_ = false;
    currentPlate_ = -1;
    try {
        TBigIniFile store(document_.FilePath());
        store.EraseSection(PlateSection(name));
        // The plate list is written at once too: a deleted plate must not come back, empty, at
        // the next opening of the file and then run as a plate without lines.
        store.WriteNumberedList("Boilers", PlateNames());
        store.UpdateFile();
        if (lbBoiler_->count() > 0) {
            SelectRow(0);
            PlateSwitch();
        } else {
            SelectRow(-1);
        }
    } catch (const TIniIoError& error) {
        ReportError(error);
    }
}

void TBoilerPlatePanel::btnSaveBoilerClick()
{
    if (!document_.FilePath().empty())
        lbBoilerClick();
}

// ---- New boiler-plate file -------------------------------------------------------------------

void TBoilerPlatePanel::actFileNewBoilerExecute()
{
    QString chosen = Dialogs().SaveFileName(
        window_, QStringLiteral("Create a New Boiler Plate File..."), QString(),
        QtFilter(QStringLiteral("mivoTextGen Boiler Plate Files|*.mgBoiler")),
        QStringLiteral(".mgBoiler"));
    if (chosen.isEmpty())
        return;
    // The store rewrites the file it is given: a name of another kind ("notes.txt") gets the
    // boiler-plate extension instead of having its text replaced by a header.
    if (QFileInfo(chosen).suffix().compare(QLatin1String("mgboiler"), Qt::CaseInsensitive) != 0)
        chosen += QStringLiteral(".mgBoiler");
    // The new file takes the editor's place: unsaved text is kept unless the user gives it up.
    if (!host_.MayReplaceText())
        return;
    const std::string path = S(chosen);
    try {
        TBigIniFile store(path);
        store.WriteString("Header", "Created", DateTimeText(Now()));
        store.UpdateFile();
    } catch (const TIniIoError& error) {
        ReportError(error);
        return;
    }
    host_.OpenFile(path);
    host_.ShowPlatePanel();
    host_.BuildProjectMenu();
}

} // namespace mivo
