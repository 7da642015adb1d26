/*
 * Asks a modal question and turns the way the dialog closed into a TAskResult. Ask and
 * AskSaveFirst both go through ShowQuestion, which builds the dialog, runs it through Dialogs()
 * and hands the modal result to ResultToAnswer. Buttons and keys end the dialog with a result
 * code, and a code that is neither Yes nor No counts as Cancel, so a new way of closing gives
 * Cancel unless it is mapped.
 */
#include "ui/common/ask_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextOption>
#include <QVBoxLayout>

#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"

namespace mivo {

TfrmAsk::TfrmAsk(QWidget* parent, TAskButtons offered)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      buttons_(offered)
{
    setObjectName(QStringLiteral("frmAsk"));
    setWindowTitle(QStringLiteral("Question"));
    resize(457, 122);

    Memo1_ = new QPlainTextEdit(QStringLiteral("Question Here?"), this);
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setReadOnly(true);
    Memo1_->setFrameShape(QFrame::NoFrame);
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text takes no focus, so Tab moves between the buttons and key presses are not caught by
    // the memo.
    Memo1_->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    Memo1_->setFont(font);
    QTextOption centred(Qt::AlignHCenter);
    // Breaking inside a word matters because the horizontal scroll bar is off: a long path without
    // spaces would otherwise run out of sight.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1_->document()->setDefaultTextOption(centred);
    // On the window colour, not the white of an edit box.
    QPalette palette = Memo1_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    Memo1_->setPalette(palette);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFrameShape(QFrame::StyledPanel);
    BitBtn1_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton),
                               QStringLiteral("Yes"), strip);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1_->setDefault(true);
    BitBtn1_->setAutoDefault(true);
    BitBtn2_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogNoButton),
                               QStringLiteral("No"), strip);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    // With auto-default off, Qt does not make this the default button when it gets the focus; Yes
    // keeps that part.
    BitBtn2_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addWidget(BitBtn1_);
    buttons->addStretch();
    buttons->addWidget(BitBtn2_);
    // In a Yes/No question BitBtn3_ stays null, so code that uses it must test it first.
    if (buttons_ == TAskButtons::YesNoCancel) {
        BitBtn3_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                   QStringLiteral("Cancel"), strip);
        BitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
        BitBtn3_->setAutoDefault(false);
        buttons->addWidget(BitBtn3_);
        connect(BitBtn3_, &QPushButton::clicked, this, &QDialog::reject);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Memo1_, 1);
    layout->addWidget(strip);

    connect(BitBtn1_, &QPushButton::clicked, this, &TfrmAsk::BitBtn1Click);
    connect(BitBtn2_, &QPushButton::clicked, this, &TfrmAsk::BitBtn2Click);
    BitBtn1_->setFocus();
}

void TfrmAsk::SetQuestion(const QString& question)
{
    Memo1_->setPlainText(question);
}

QString TfrmAsk::Question() const
{
    return Memo1_->toPlainText();
}

TAskResult TfrmAsk::ResultToAnswer(int modalResult)
{
    // Accepted (1) gives Yes and 2 gives No; Rejected (0), from the Cancel button or the close
    // box, falls through to Cancel.
    if (modalResult == ResultYes)
        return TAskResult::Yes;
    if (modalResult == ResultNo)
        return TAskResult::No;
    return TAskResult::Cancel;
}

void TfrmAsk::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject, which means Cancel. The key is caught here when no
    // Cancel button is offered; with three buttons it goes on to the base class and does give
    // Cancel.
    if (buttons_ == TAskButtons::YesNo && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAsk::BitBtn1Click()
{
    done(ResultYes);
}

void TfrmAsk::BitBtn2Click()
{
    done(ResultNo);
}

namespace {

TAskResult ShowQuestion(QWidget* parent, const QString& question, TAskButtons buttons)
{
    // The dialog lives on the stack and is gone when this returns, so the answer has to be taken
    // from the modal result.
    TfrmAsk dialog(parent, buttons);
    dialog.SetQuestion(question);
    CentreOnScreen(dialog);
    return TfrmAsk::ResultToAnswer(Dialogs().ExecDialog(dialog));
}

} // namespace

TAskResult Ask(QWidget* parent, const QString& question)
{
    return ShowQuestion(parent, question, TAskButtons::YesNo);
}

TAskResult AskSaveFirst(QWidget* parent)
{
    return ShowQuestion(parent, QStringLiteral("File is modified, save first?"),
                        TAskButtons::YesNoCancel);
}

} // namespace mivo
