/*
 * Shows a message beside a drawn warning sign, under a bold red title, with Close as the only
 * button in use. ShowWarning is the whole path for a caller: it creates the dialog, fills it
 * through SetWarning, centres it and runs it through the dialog seam, so tests can step in. The
 * constructor's title is only a default, and the message box starts empty until SetWarning is
 * called. The result of the dialog is dropped, so callers learn nothing of how it was closed.
 */
#include "ui/common/warning_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/readable_colour.h"

namespace mivo {

namespace {

// The warning sign, drawn at the size it is shown (the style's own is too small to scale up).
QPixmap WarningPicture(int size)
{
    QPixmap picture(size, size);
    // A new pixmap's content is undefined; clearing it lets the dialog's background show around
    // the triangle.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a size of 96 the margin is 7.68: the tip lies at (48, 7.68) and the base at y = 84.48,
    // from x = 7.68 to 88.32.
    const qreal margin = size * 0.08;
    QPainterPath triangle;
    triangle.moveTo(size / 2.0, margin);
    triangle.lineTo(size - margin, size - margin * 1.5);
    triangle.lineTo(margin, size - margin * 1.5);
    triangle.closeSubpath();
    // The pen straddles the path. At 96 it is 4 wide, so 2 pixels fall outside the triangle, well
    // within the margin; round joins keep the sharp corners from sticking out further.
    QPen outline(QColor(60, 60, 60), size / 24.0);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(QColor(255, 204, 0));
    painter.drawPath(triangle);
    QFont font;
    font.setBold(true);
    font.setPixelSize(size / 2);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The box for the mark sits below the middle, where the triangle is wide enough: at 96 it runs
    // from y = 21.12 to 80.64, with its centre at 50.88.
    painter.drawText(QRectF(0, size * 0.22, size, size * 0.62), Qt::AlignCenter,
                     QStringLiteral("!"));
    return picture;
}

} // namespace

TfrmDLGWarning::TfrmDLGWarning(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmDLGWarning"));
    setWindowTitle(QStringLiteral("Warning / Message"));
    resize(438, 170);

    auto* picturePanel = new QWidget(this);
    picturePanel->setObjectName(QStringLiteral("Panel1"));
    // The 96-pixel picture is centred in this width, which leaves 16 pixels on either side.
    picturePanel->setFixedWidth(128);
    Image1_ = new QLabel(picturePanel);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setAlignment(Qt::AlignCenter);
    Image1_->setAttribute(Qt::WA_TranslucentBackground);
    Image1_->setPixmap(WarningPicture(96));
    auto* pictureLayout = new QVBoxLayout(picturePanel);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(Image1_);

    stTitle_ = new QLabel(QStringLiteral("Warning!"), this);
    stTitle_->setObjectName(QStringLiteral("stTitle"));
    stTitle_->setAlignment(Qt::AlignCenter);
    QFont titleFont = stTitle_->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(21);
    stTitle_->setFont(titleFont);
    // Plain red can be hard to read on some backgrounds, so the title's colour is adjusted to the
    // window's and follows theme changes.
    KeepReadable(stTitle_, QPalette::WindowText, Qt::red, QPalette::Window);

    memMSG_ = new QPlainTextEdit(this);
    memMSG_->setObjectName(QStringLiteral("memMSG"));
    memMSG_->setReadOnly(true);
    memMSG_->setFrameShape(QFrame::NoFrame);

    chkNotAgain_ = new QCheckBox(QStringLiteral("Don't Show Again ? "), this);
    chkNotAgain_->setObjectName(QStringLiteral("chkNotAgain"));

    auto* right = new QVBoxLayout;
    right->addWidget(stTitle_);
    // The message takes all the spare height when the dialog grows; title and check box keep
    // theirs.
    right->addWidget(memMSG_, 1);
    right->addWidget(chkNotAgain_);

    auto* top = new QHBoxLayout;
    top->addWidget(picturePanel);
    top->addLayout(right, 1);

    auto* buttonStrip = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttonStrip->setObjectName(QStringLiteral("ButtonPanel1"));
    btnClose_ = buttonStrip->button(QDialogButtonBox::Close);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    // Close has the reject role, so the strip emits rejected, never accepted, and the dialog ends
    // with QDialog::Rejected.
    connect(buttonStrip, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top, 1);
    layout->addWidget(buttonStrip);
}

void TfrmDLGWarning::SetWarning(const QString& title, const QString& text)
{
    setWindowTitle(title);
    stTitle_->setText(title);
    // The box is never shown and its state never read: there is no "don't show again".
    chkNotAgain_->setVisible(false);
    chkNotAgain_->setChecked(true);
    // Set as plain text, so that angle brackets in a message are shown and not taken for markup.
    memMSG_->setPlainText(text);
    // Enter closes the dialog at once. The focus goes to the button because the read-only text box
    // could take it otherwise.
    btnClose_->setDefault(true);
    btnClose_->setFocus();
}

void ShowWarning(QWidget* parent, const QString& title, const QString& text)
{
    TfrmDLGWarning dialog(parent);
    dialog.resize(dialog.width(), 170);
    dialog.SetWarning(title, text);
    // Comes after the resize, since centring works from the window's present size.
    CentreOnScreen(dialog);
    Dialogs().ExecDialog(dialog);
}

} // namespace mivo
