// The warning or message box with a title.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mivo {

class TfrmDLGWarning : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGWarning(QWidget* parent = nullptr);

    // Caption and stTitle := title; memMSG := the message's lines.
    void SetWarning(const QString& title, const QString& text);

private:
    QLabel* Image1_;
    QLabel* stTitle_;
    QPlainTextEdit* memMSG_;
    QCheckBox* chkNotAgain_;
    QPushButton* btnClose_;
};

void ShowWarning(QWidget* parent, const QString& title, const QString& text);

} // namespace mivo
