/*
 * Builds and runs a modal dialog in which a tree on the left picks one of nine stacked pages,
 * among them an update check and a form that hands a message to the desktop's mail program. The
 * constructor creates the widgets first and fills them last through FormCreate; the first showing
 * then starts a quiet update check. StartCheck hands the request to check_, whose Finished or
 * Failed signal comes back to a slot that fills the Updates page and the status line. Addresses
 * leave through OpenAddress, after a test of their scheme or with a mailto built here. Closing by
 * whatever route ends in done, which cancels a running check.
 */
#include "ui/about/about_dialog.h"

#include <QDialogButtonBox>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "base/shell_services.h"
#include "base/system_info.h"
#include "base/text_helpers.h"
#include "project/ini_store.h"
#include "project/project_state.h"
#include "project/caption.h"
#include "ui/about/about_texts.h"
#include "ui/about/link_label.h"
#include "ui/about/update_check.h"
#include "ui/about/version_info.h"
#include "ui/common/app_icons.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/readable_colour.h"
#include "ui/common/warning_dialog.h"

namespace mivo {

namespace {

const QColor Navy(0, 0, 128);
// Shared by the button's creation and by SetChecking, which puts it back once a check is over.
const QString CheckCaption = QStringLiteral("Check for New Version");
// Shown as the placeholder of both address fields on the Updates page, so it is visible just while
// they are empty.
const QString UrlHint = QStringLiteral("Direct Download Link will appear here, if available.  "
                                       "Click button to launch");
const QString LaunchHint =
    QStringLiteral("Click to directly launch the direct download URL in your default browser");

// The bytes are taken as UTF-8, which is what QString::fromStdString expects.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The page is appended as it stands, with no separator added, so joins like "docs/" rely on the
// site address ending in a slash. Without an argument it gives the bare site address. The page
// must be Latin-1.
QString Site(const char* page = "")
{
    return Q(MakerSiteAddress()) + QLatin1String(page);
}

// The families are tried in order: Courier New first, then the fixed-width font the desktop names,
// so that a system without Courier New still lines up its columns.
QFont MonospaceFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFamilies({QStringLiteral("Courier New"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    return font;
}

// A text role gets the nearest colour that reads on its paper, on a light or dark desktop.
void SetTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    KeepReadable(widget, role, colour, PaperOf(role));
}

// A page of the notebook: a column with the page's header on top.
QVBoxLayout* NewPage(QWidget* page, const QString& name, const QString& header)
{
    // The page's object name must start with a two-letter prefix, because the header's name is cut
    // from it: "pgThanks" loses "pg" and becomes "lblThanksHeader".
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 4, 8, 4);
    if (!header.isEmpty()) {
        auto* label = new QLabel(header, page);
        label->setObjectName(QStringLiteral("lbl") + name.mid(2) + QStringLiteral("Header"));
        QFont font = label->font();
        font.setBold(true);
        // Scaled from the label's own size so that the header follows the desktop's font: 10
        // points become 13.
        font.setPointSizeF(font.pointSizeF() * 1.3);
        label->setFont(font);
        SetTextColour(label, QPalette::WindowText, Navy);
        column->addWidget(label);
    }
    return column;
}

// A read-only text on the window's colour that wraps at the page's width.
QLabel* NewText(const QString& name, const QString& text, bool italic = false)
{
    // Made without a parent; the layout it is added to gives it to the page, which then owns it.
    // The same holds for the other small builders below.
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(4, 4, 4, 4);
    if (italic) {
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }
    return label;
}

// Right-aligned to sit beside a field in a row. Callers that place the caption above a field, or
// next to a tall one, set another alignment afterwards.
QLabel* BoldCaption(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* ReadOnlyEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// The text may be empty for a button that shows just an icon; the hint is then what tells the user
// what it does.
QPushButton* FlatButton(const QString& name, const QString& text, const QString& hint = {})
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The steps depend on their order: FormCreate writes into widgets that CreateTree and CreatePages
// make, so it must come last. The shell is kept as a reference and has to outlive the dialog.
TfrmDLGAbout::TfrmDLGAbout(const std::string& settingsFile, TShellServices& shell,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settingsFile_(settingsFile),
      shell_(shell),
      check_(new TUpdateCheck(this))
{
    setObjectName(QStringLiteral("frmDLGAbout"));
    resize(687, 414);

    stTitle_ = new QLabel(QStringLiteral("About mivoTextGen"), this);
    stTitle_->setObjectName(QStringLiteral("stTitle"));
    stTitle_->setAlignment(Qt::AlignCenter);
    stTitle_->setFrameShape(QFrame::StyledPanel);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setBold(true);
    titleFont.setPointSizeF(stTitle_->font().pointSizeF() * 1.6);
    stTitle_->setFont(titleFont);
    SetTextColour(stTitle_, QPalette::WindowText, Navy);

    CreateTree();
    CreatePages();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    // QDialog::accept calls done, so OK cancels a running check just as Escape or the close box
    // does.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The status line: what the update check is doing or found, on every page.
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setWordWrap(true);
    lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An ignored width hint keeps a long error text from widening the dialog. The label takes the
    // room its stretch factor gives it beside the buttons and wraps there.
    lblStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* middle = new QHBoxLayout;
    middle->addWidget(tvAbout_);
    middle->addWidget(nbAbout_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus_, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stTitle_);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // Connected before the dialog can be shown, and so before the first check can start.
    connect(check_, &TUpdateCheck::Finished, this, &TfrmDLGAbout::UpdateCheckFinished);
    connect(check_, &TUpdateCheck::Failed, this, &TfrmDLGAbout::UpdateCheckFailed);

    FormCreate();
}

TfrmDLGAbout::~TfrmDLGAbout() = default;

void TfrmDLGAbout::CreateTree()
{
    tvAbout_ = new QTreeWidget(this);
    tvAbout_->setObjectName(QStringLiteral("tvAbout"));
    tvAbout_->setHeaderHidden(true);
    tvAbout_->setCursor(Qt::PointingHandCursor);
    tvAbout_->setMouseTracking(true);
    tvAbout_->setStyleSheet(QStringLiteral("QTreeWidget::item:hover { background: palette(midlight); }"));
    tvAbout_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Stores the page number as the entry's user data, which tvAboutClick reads back. The tree can
    // therefore have an order of its own: "About the Developers" is the second entry but opens
    // page 6. The item is returned so that it can serve as a parent.
    const auto entry = [](QTreeWidgetItem* item, const char* text, TPage page) {
        item->setText(0, QString::fromUtf8(text));
        item->setData(0, Qt::UserRole, int(page));
        return item;
    };
    QTreeWidgetItem* about = entry(new QTreeWidgetItem(tvAbout_), "About mivoTextGen", pgAbout);
    entry(new QTreeWidgetItem(about), "About the Developers", pgMaker);
    entry(new QTreeWidgetItem(about), "Other Things We Make", pgProducts);
    entry(new QTreeWidgetItem(about), "Application Details", pgAppDetails);
    entry(new QTreeWidgetItem(tvAbout_), "Feedback", pgFeedback);
    entry(new QTreeWidgetItem(tvAbout_), "With Thanks", pgThanks);
    entry(new QTreeWidgetItem(tvAbout_), "Updates", pgUpdates);
    entry(new QTreeWidgetItem(tvAbout_), "Links", pgLinks);
    entry(new QTreeWidgetItem(tvAbout_), "Donations", pgDonations);
    tvAbout_->expandAll();
    // Wide enough for the longest entry in the desktop's font.
    int widest = 0;
    // Adds to each text the indentation of its level, one step for a top entry and two for a
    // child. With an indentation of 20, a child text 130 pixels wide counts as 170, and the margin
    // of 24 added below makes the tree 194 wide.
    for (QTreeWidgetItemIterator it(tvAbout_); *it; ++it)
        widest = std::max(widest, tvAbout_->fontMetrics().horizontalAdvance((*it)->text(0)) +
                                      ((*it)->parent() ? 2 : 1) * tvAbout_->indentation());
    // Never narrower than 180 pixels, however short the texts are in a small font.
    tvAbout_->setFixedWidth(std::max(180, widest + 24));
    // Follows the selection rather than the mouse, so the arrow keys change pages too. The slot
    // uses nbAbout_, which does not exist yet here, so nothing may select an entry before
    // CreatePages has run.
    connect(tvAbout_, &QTreeWidget::itemSelectionChanged, this, &TfrmDLGAbout::tvAboutClick);
}

void TfrmDLGAbout::CreatePages()
{
    // QStackedWidget numbers its pages as they are added, and the tree's entries carry TPage
    // values. A page added out of place would make entries open the wrong page without any error,
    // so a new one needs the same position here and in the enum: pgUpdates is 5 and is the sixth
    // added.
    nbAbout_ = new QStackedWidget(this);
    nbAbout_->setObjectName(QStringLiteral("nbAbout"));
    // In the order of the page numbers.
    nbAbout_->addWidget(CreateAboutPage());
    nbAbout_->addWidget(CreateAppDetailsPage());
    nbAbout_->addWidget(CreateThanksPage());
    nbAbout_->addWidget(CreateFeedbackPage());
    nbAbout_->addWidget(CreateLinksPage());
    nbAbout_->addWidget(CreateUpdatesPage());
    nbAbout_->addWidget(CreateMakerPage());
    nbAbout_->addWidget(CreateProductsPage());
    nbAbout_->addWidget(CreateDonationsPage());
}

// One set of slots serves all the links. They find the label through sender(), and the address
// travels with the label, so a new link needs no slot of its own.
QLabel* TfrmDLGAbout::NewLinkLabel(const QString& name, const QString& text,
                                   const QString& address)
{
    auto* label = new TLinkLabel(name, text, address);
    connect(label, &TLinkLabel::Click, this, &TfrmDLGAbout::lblHLGoogleClick);
    connect(label, &TLinkLabel::MouseEnter, this, &TfrmDLGAbout::lblHLGoogleMouseEnter);
    connect(label, &TLinkLabel::MouseLeave, this, &TfrmDLGAbout::lblHLGoogleMouseLeave);
    return label;
}

QWidget* TfrmDLGAbout::CreateAboutPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column = NewPage(page, QStringLiteral("pgAbout"), QStringLiteral("About mivoTextGen"));
    column->addWidget(NewText(QStringLiteral("memAbout"), QString::fromUtf8(about_texts::kAbout),
                              /*italic=*/true), 1);
    auto* copyright = new QLabel(Q(TVersionInfo().GetVersionString("LegalCopyright")));
    copyright->setObjectName(QStringLiteral("lblCopyright"));
    column->addWidget(copyright);
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLSite"), Site(), Site()));
    return page;
}

QWidget* TfrmDLGAbout::CreateAppDetailsPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column =
        NewPage(page, QStringLiteral("pgAppDetails"), QStringLiteral("   Application Details"));
    vlApp_ = new QTreeWidget;
    vlApp_->setObjectName(QStringLiteral("vlApp"));
    vlApp_->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    vlApp_->setRootIsDecorated(false);
    vlApp_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vlApp_->setFont(MonospaceFont());
    vlApp_->setAlternatingRowColors(true);
    // The order of these names must match the values array in FormCreate, which fills the second
    // column by row number. A property added here needs its value at the same position there,
    // since that loop runs over the rows and not over the array.
    for (const char* property : {"Version", "Product Version", "Description", "Comments",
                                 "Copyright", "Current Username", "Computer Name"})
        new QTreeWidgetItem(vlApp_, QStringList(QString::fromLatin1(property)));
    vlApp_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    column->addWidget(vlApp_, 1);
    return page;
}

QWidget* TfrmDLGAbout::CreateThanksPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column =
        NewPage(page, QStringLiteral("pgThanks"), QStringLiteral("   With Thanks To..."));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLQt"), QStringLiteral("The Qt Project"),
                                   QStringLiteral("https://www.qt.io/")));
    column->addWidget(NewText(QStringLiteral("memThanksQt"),
                              QString::fromUtf8(about_texts::kThanksQt)));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLQScintilla"), QStringLiteral("QScintilla"),
                                   QStringLiteral("https://www.riverbankcomputing.com/software/qscintilla/")));
    column->addWidget(NewText(QStringLiteral("memThanksQScintilla"),
                              QString::fromUtf8(about_texts::kThanksQScintilla)));
    // Takes up the spare height, so the links and texts stay together at the top of the page.
    column->addStretch(1);
    return page;
}

QWidget* TfrmDLGAbout::CreateFeedbackPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column =
        NewPage(page, QStringLiteral("pgFeedback"), QStringLiteral("   Sending Feedback"));
    column->addWidget(NewText(QStringLiteral("memFeedback"), QString::fromUtf8(about_texts::kFeedback)));

    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(BoldCaption(QStringLiteral("Subject : ")));
    // Holds just the user's addition; SpeedButton1Click puts a fixed text in front of it.
    txtFeedbackSubject_ = new QLineEdit;
    txtFeedbackSubject_->setObjectName(QStringLiteral("txtFeedbackSubject"));
    txtFeedbackSubject_->setPlaceholderText(QStringLiteral("Enter your additional subject here"));
    subjectRow->addWidget(txtFeedbackSubject_, 1);
    subjectRow->addWidget(new QLabel(QStringLiteral("   Feedback on mivoTextGen   ")));
    column->addLayout(subjectRow);

    auto* messageCaption = BoldCaption(QStringLiteral("Message : "));
    // This caption stands above its field, not beside it, so the right alignment of BoldCaption is
    // replaced.
    messageCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(messageCaption);
    memMessage_ = new QPlainTextEdit;
    memMessage_->setObjectName(QStringLiteral("memMessage"));
    // Tab types a tab into the message instead of moving to the next control.
    memMessage_->setTabChangesFocus(false);
    // Without wrapping, a line on the screen is a line of the message that is sent; the horizontal
    // scroll bar reaches the long ones.
    memMessage_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMessage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(memMessage_, 1);

    SpeedButton1_ = FlatButton(QStringLiteral("SpeedButton1"),
                               QStringLiteral("Send Message using default E-Mail handler"));
    SpeedButton1_->setIcon(AppIcon(QStringLiteral("mail-send"), QStringLiteral("go")));
    connect(SpeedButton1_, &QPushButton::clicked, this, &TfrmDLGAbout::SpeedButton1Click);
    column->addWidget(SpeedButton1_, 0, Qt::AlignLeft);
    return page;
}

QWidget* TfrmDLGAbout::CreateLinksPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column = NewPage(page, QStringLiteral("pgLinks"), QStringLiteral("   Links"));
    column->addWidget(NewText(QStringLiteral("memLinks"), QString::fromUtf8(about_texts::kLinks)));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLTestArea"), QStringLiteral("The test area"),
                                   Site("test/")));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLDocs"), QStringLiteral("The documentation"),
                                   Site("docs/")));
    column->addStretch(1);
    return page;
}

// A grid of captions, fields and launch buttons. The fields for the server's answer start empty
// and the buttons that open addresses start disabled; UpdateCheckFinished is what fills and
// enables them.
QWidget* TfrmDLGAbout::CreateUpdatesPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column = NewPage(page, QStringLiteral("pgUpdates"), QStringLiteral("   Updates"));
    auto* rows = new QGridLayout;
    // The middle column grows with the dialog, while the captions and the launch buttons keep
    // their width. Rows without a launch button let their field span the last two columns.
    rows->setColumnStretch(1, 1);

    txtCurrentVersion_ = ReadOnlyEdit(QStringLiteral("txtCurrentVersion"));
    QFont bold = txtCurrentVersion_->font();
    bold.setBold(true);
    txtCurrentVersion_->setFont(bold);
    SetTextColour(txtCurrentVersion_, QPalette::Text, Qt::blue);
    rows->addWidget(BoldCaption(QStringLiteral("Current Application Version : ")), 0, 0);
    rows->addWidget(txtCurrentVersion_, 0, 1, 1, 2);

    txtInternetVersion_ = ReadOnlyEdit(QStringLiteral("txtInternetVersion"));
    txtInternetVersion_->setFont(bold);
    // A neutral colour until there is an answer; UpdateCheckFinished then turns it green or red.
    SetTextColour(txtInternetVersion_, QPalette::Text, Qt::black);
    rows->addWidget(BoldCaption(QStringLiteral("Internet Version : ")), 1, 0);
    rows->addWidget(txtInternetVersion_, 1, 1, 1, 2);

    const QIcon launch = AppIcon(QStringLiteral("internet-web-browser"), QStringLiteral("export"));
    txtDownloadURL_ = ReadOnlyEdit(QStringLiteral("txtDownloadURL"));
    txtDownloadURL_->setPlaceholderText(UrlHint);
    btnDirectDownload_ = FlatButton(QStringLiteral("btnDirectDownload"), {}, LaunchHint);
    btnDirectDownload_->setIcon(launch);
    btnDirectDownload_->setEnabled(false);
    connect(btnDirectDownload_, &QPushButton::clicked, this, &TfrmDLGAbout::btnDirectDownloadClick);
    rows->addWidget(BoldCaption(QStringLiteral("Direct Download URL : ")), 2, 0);
    rows->addWidget(txtDownloadURL_, 2, 1);
    rows->addWidget(btnDirectDownload_, 2, 2);

    txtAppURL_ = ReadOnlyEdit(QStringLiteral("txtAppURL"));
    txtAppURL_->setPlaceholderText(UrlHint);
    btnAppURL_ = FlatButton(QStringLiteral("btnAppURL"), {}, LaunchHint);
    btnAppURL_->setIcon(launch);
    btnAppURL_->setEnabled(false);
    connect(btnAppURL_, &QPushButton::clicked, this, &TfrmDLGAbout::btnAppURLClick);
    rows->addWidget(BoldCaption(QStringLiteral("Application Website : ")), 3, 0);
    rows->addWidget(txtAppURL_, 3, 1);
    rows->addWidget(btnAppURL_, 3, 2);

    auto* notesCaption = BoldCaption(QStringLiteral("Release Notes : "));
    notesCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    rows->addWidget(notesCaption, 4, 0);
    // The starting text stays until a check succeeds; a failed check leaves it alone.
    memReleaseNotes_ = new QPlainTextEdit(QString::fromUtf8(about_texts::kReleaseNotesStart));
    memReleaseNotes_->setObjectName(QStringLiteral("memReleaseNotes"));
    memReleaseNotes_->setReadOnly(true);
    // Keeps the notes out of the Tab order; they can still be scrolled with the mouse.
    memReleaseNotes_->setFocusPolicy(Qt::NoFocus);
    memReleaseNotes_->setFont(MonospaceFont());
    // Green on black, a terminal's look that reads as well on a light desktop as on a dark one.
    QPalette terminal = memReleaseNotes_->palette();
    terminal.setColor(QPalette::Base, Qt::black);
    terminal.setColor(QPalette::Text, QColor(0, 255, 0));
    memReleaseNotes_->setPalette(terminal);
    rows->addWidget(memReleaseNotes_, 4, 1, 1, 2);
    // The notes row takes all the spare height, so the one-line fields above stay together.
    rows->setRowStretch(4, 1);
    column->addLayout(rows, 1);

    auto* buttons = new QHBoxLayout;
    SpeedButton3_ = FlatButton(QStringLiteral("SpeedButton3"), CheckCaption);
    SpeedButton3_->setIcon(AppIcon(QStringLiteral("view-refresh"), QStringLiteral("go")));
    connect(SpeedButton3_, &QPushButton::clicked, this, &TfrmDLGAbout::SpeedButton3Click);
    btnDownload_ = FlatButton(QStringLiteral("btnDownload"), QStringLiteral("Go to Download Page  "));
    btnDownload_->setIcon(launch);
    btnDownload_->setEnabled(false);
    connect(btnDownload_, &QPushButton::clicked, this, &TfrmDLGAbout::btnDownloadClick);
    buttons->addWidget(SpeedButton3_);
    buttons->addStretch(1);
    buttons->addWidget(btnDownload_);
    column->addLayout(buttons);
    return page;
}

QWidget* TfrmDLGAbout::CreateMakerPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column =
        NewPage(page, QStringLiteral("pgMaker"), QStringLiteral("About the Developers"));
    column->addWidget(NewText(QStringLiteral("memMaker"), QString::fromUtf8(about_texts::kMaker)), 1);
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLMakerSite"), Site(), Site()));
    const QString mail = Q(FeedbackAddress());
    // The scheme is needed: lblHLGoogleClick opens web and mailto addresses and ignores others, so
    // a bare mail address would do nothing when clicked.
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLMakerMail"), mail,
                                   QStringLiteral("mailto:") + mail));
    return page;
}

QWidget* TfrmDLGAbout::CreateProductsPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column =
        NewPage(page, QStringLiteral("pgProducts"), QStringLiteral("Other Things We Make"));
    column->addWidget(NewText(QStringLiteral("memProducts"),
                              QString::fromUtf8(about_texts::kProducts)));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLSample"),
                                   QStringLiteral("The sample web-site project"), Site("examples/")));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLTagReference"),
                                   QStringLiteral("The MojoTag reference card"), Site("tags/")));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLPlates"),
                                   QStringLiteral("A library of boiler plates"), Site("plates/")));
    column->addStretch(1);
    return page;
}

QWidget* TfrmDLGAbout::CreateDonationsPage()
{
    auto* page = new QWidget;
    QVBoxLayout* column =
        NewPage(page, QStringLiteral("pgDonations"), QStringLiteral("Making Donations"));
    column->addWidget(NewText(QStringLiteral("memDonations"),
                              QString::fromUtf8(about_texts::kDonations)), 1);
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLDonate"), QStringLiteral("Make a donation"),
                                   Site("donate/")));
    column->addWidget(NewLinkLabel(QStringLiteral("lblHLSponsor"),
                                   QStringLiteral("Sponsor the development"), Site("sponsor/")));
    return page;
}

// Fills the widgets with the program's details and puts the dialog in its starting state. It runs
// once, at the end of the constructor, when all pages exist.
void TfrmDLGAbout::FormCreate()
{
    const TVersionInfo info;
    const QString version = Q(info.FileVersionString());
    const QString values[] = {
        version,
        Q(info.GetVersionString("ProductVersion")),
        Q(info.GetVersionString("FileDescription")),
        Q(info.GetVersionString("Comments")),
        Q(info.GetVersionString("LegalCopyright")),
        Q(GetUserNameText()),
        Q(GetComputerNameText()),
    };
    for (int row = 0; row < vlApp_->topLevelItemCount(); ++row)
    {
        // The value is repeated as a tooltip, so that one too long for the column can still be
        // read in full.
        vlApp_->topLevelItem(row)->setText(1, values[row]);
        vlApp_->topLevelItem(row)->setToolTip(1, values[row]);
    }
    // More than display: UpdateCheckFinished compares the text of this field with the version the
    // server names.
    txtCurrentVersion_->setText(version);
    setWindowTitle(QStringLiteral("About mivoTextGen ") + version);

    // Entry and page are set together, so the tree's highlight and the visible page agree when the
    // dialog opens.
    tvAbout_->setCurrentItem(tvAbout_->topLevelItem(0));
    nbAbout_->setCurrentIndex(pgAbout);
    tvAboutClick();
    shown_ = false;
}

// Qt sends a show event whenever the window appears again, for instance after being minimised, so
// FormShow has to tell the first one from the rest.
void TfrmDLGAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmDLGAbout::FormShow()
{
    if (shown_)
        return;
    // Set before the check and not undone when it fails, so the automatic check is made once for
    // each dialog. After that the user's button starts the next one.
    shown_ = true;
    StartCheck(/*asked=*/false);
}

// With nothing selected the current page stays. Otherwise the selected entry's user data is the
// index of the page to show.
void TfrmDLGAbout::tvAboutClick()
{
    const QList<QTreeWidgetItem*> selected = tvAbout_->selectedItems();
    if (!selected.isEmpty())
        nbAbout_->setCurrentIndex(selected.constFirst()->data(0, Qt::UserRole).toInt());
}

bool TfrmDLGAbout::Checking() const
{
    return check_->Running();
}

void TfrmDLGAbout::SpeedButton3Click()
{
    CheckForUpdate();
}

void TfrmDLGAbout::CheckForUpdate()
{
    StartCheck(/*asked=*/true);
}

// Both ways into a check meet here. While one is running the call does nothing, and the running
// check keeps its own asked state: a quiet one stays quiet.
void TfrmDLGAbout::StartCheck(bool asked)
{
    if (check_->Running())
        return;
    // Set before the settings are read, because a failure there already goes through
    // ReportCheckFailure, which looks at this flag.
    checkAsked_ = asked;
    TUpdateSettings settings;
    // The settings are read anew for each check, so a changed server or timeout counts from the
    // next one. If the file cannot be read, the function returns before SetChecking, and the
    // button stays ready for another try.
    try {
        settings = ReadUpdateSettings(settingsFile_);
    } catch (const TIniIoError& error) {
        ReportCheckFailure(QString::fromStdString(error.what()));
        return;
    }
    // Switched before Start, so that the slot that handles the answer finds the checking state
    // already set and can undo it.
    SetChecking(true);
    lblStatus_->setText(QStringLiteral("Checking for a new version\u2026"));
    check_->Start(UpdateAddress(settings.BaseAddress), settings.TimeoutMs, Site());
}

// Reached from unreadable settings as well as from a failed request. The status line gets the
// error in both cases; the message box depends on whether the user asked for the check.
void TfrmDLGAbout::ReportCheckFailure(const QString& error)
{
    lblStatus_->setText(QStringLiteral("The update check failed: ") + error);
    if (checkAsked_)
        ShowWarning(this, QStringLiteral("Download Error!"), error);
}

// Each call with true must be followed by one with false, or the button stays disabled.
// UpdateCheckFinished, UpdateCheckFailed and done see to that.
void TfrmDLGAbout::SetChecking(bool checking)
{
    SpeedButton3_->setEnabled(!checking);
    SpeedButton3_->setText(checking ? QStringLiteral("Checking\u2026") : CheckCaption);
}

void TfrmDLGAbout::UpdateCheckFinished(const TUpdateDescription& description)
{
    SetChecking(false);
    txtInternetVersion_->setText(description.Version);
    txtDownloadURL_->setText(description.URL);
    txtAppURL_->setText(description.AppURL);
    // Show where an address begins, not where it ends.
    txtDownloadURL_->setCursorPosition(0);
    txtAppURL_->setCursorPosition(0);
    // The versions are compared as text, with no notion of older or newer: "2.1" and "2.1.0" count
    // as different. That is why the status line says what the server offers and does not call it
    // an update.
    const bool same = txtCurrentVersion_->text() == txtInternetVersion_->text();
    if (same)
        lblStatus_->setText(QStringLiteral("This is the newest version."));
    else if (description.Version.isEmpty())
        lblStatus_->setText(QStringLiteral("The update description names no version."));
    else
        lblStatus_->setText(QStringLiteral("The server offers version %1.").arg(description.Version));
    SetTextColour(txtInternetVersion_, QPalette::Text, same ? QColor(0, 128, 0) : QColor(Qt::red));
    // Only web addresses are ever opened from a description, so only they enable a button.
    const bool appPage = IsWebAddress(description.AppURL);
    // The download page is offered when the versions differ and its address is a web address; the
    // two launch buttons depend on their address alone. With equal versions and two https
    // addresses, this button stays off and the other two go on.
    btnDownload_->setEnabled(!same && appPage);
    btnDirectDownload_->setEnabled(IsWebAddress(description.URL));
    btnAppURL_->setEnabled(appPage);
    // Set as plain text, so markup in the server's notes is shown as typed and not interpreted.
    memReleaseNotes_->setPlainText(description.ReleaseNotes.join(QLatin1Char('\n')));
}

// The fields and buttons are left as they were, so the answer of an earlier successful check stays
// usable.
void TfrmDLGAbout::UpdateCheckFailed(const QString& error)
{
    SetChecking(false);
    ReportCheckFailure(error);
}

// QDialog brings OK, Escape and the close box through here, which makes it the one place to stop a
// check.
void TfrmDLGAbout::done(int result)
{
    // Has to be asked before Cancel. It removes the "Checking" text of a check that will not
    // report, but keeps the result or error of one that has ended.
    if (check_->Running())
        lblStatus_->clear();
    check_->Cancel();
    // Makes the button usable again in case the same dialog object is shown once more.
    SetChecking(false);
    QDialog::done(result);
}

void TfrmDLGAbout::btnDirectDownloadClick()
{
    OpenWebAddress(txtDownloadURL_->text());
}

void TfrmDLGAbout::btnAppURLClick()
{
    OpenWebAddress(txtAppURL_->text());
}

void TfrmDLGAbout::btnDownloadClick()
{
    // The download page is the program's web page.
    btnAppURLClick();
}

// Tests the address again although the buttons are enabled for web addresses only, because the
// slots that lead here are public and can be called without a click. An empty address is ignored
// silently; a refused one is shown to the user in the warning.
void TfrmDLGAbout::OpenWebAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    if (!IsWebAddress(trimmed)) {
        ShowWarning(this, QString::fromLatin1(MessageCaption),
                    QStringLiteral("Not opened: only http and https addresses are opened from "
                                   "the update description, and this is not one:\n") + trimmed);
        return;
    }
    OpenAddress(trimmed);
}

// Makes no test of its own: callers must pass an address whose scheme they have checked or built
// themselves. A false result from the shell is reported with the address, so the user can copy it
// elsewhere.
void TfrmDLGAbout::OpenAddress(const QString& address)
{
    if (!shell_.OpenDocument(address.toStdString()))
        ShowWarning(this, QString::fromLatin1(MessageCaption),
                    QStringLiteral("The desktop found no program to open ") + address);
}

// Sends nothing itself: it builds a mailto address and the desktop's mail program takes over with
// the message filled in. The form keeps its text, so a failed start loses nothing.
void TfrmDLGAbout::SpeedButton1Click()
{
    const std::string subject = txtFeedbackSubject_->text().toStdString();
    const std::string body = memMessage_->toPlainText().toStdString();
    // The fixed part of the subject is already encoded, %20 being its space. The user's texts must
    // be encoded, since a bare "&" in a subject such as "Fonts & sizes" would end the subject and
    // begin another field.
    const std::string address = "mailto:" + FeedbackAddress() +
                                "?subject=mivoTextGen%20Feedback_" + UrlEncode(subject, false) +
                                "&body=" + UrlEncode(body, false);
    OpenAddress(Q(address));
}

void TfrmDLGAbout::lblHLGoogleClick()
{
    // sender() is set while a signal is being delivered; when the slot is called directly it is
    // null and nothing happens.
    auto* label = qobject_cast<TLinkLabel*>(sender());
    if (!label)
        return;
    const QString address = label->Address().trimmed();
    const QString scheme = QUrl(address).scheme().toLower();
    // Other schemes are dropped without a message. This test is what OpenAddress relies on for the
    // links.
    if (IsWebAddress(address) || scheme == QLatin1String("mailto"))
        OpenAddress(address);
}

void TfrmDLGAbout::lblHLGoogleMouseEnter()
{
    if (auto* label = qobject_cast<QLabel*>(sender())) {
        QFont font = label->font();
        font.setItalic(true);
        font.setBold(true);
        label->setFont(font);
    }
}

// Clears both attributes instead of restoring a saved font, so a link label must be neither bold
// nor italic at rest.
void TfrmDLGAbout::lblHLGoogleMouseLeave()
{
    if (auto* label = qobject_cast<QLabel*>(sender())) {
        QFont font = label->font();
        font.setItalic(false);
        font.setBold(false);
        label->setFont(font);
    }
}

// The dialog lives on the stack for the length of the call, and it is centred before it is run.
// Each call therefore makes a new dialog with empty fields and its own first check.
void ShowAboutDialog(QWidget* parent, const TProjectState& state, TShellServices& shell)
{
    TfrmDLGAbout dialog(state.SettingsFile, shell, parent);
    CentreOnScreen(dialog);
    Dialogs().ExecDialog(dialog);
}

} // namespace mivo
