// The editor's replace dialog: modeless like the find dialog. Find Next raises Find; Replace
// and Replace All raise Replace, Replace All with the replace-all option set.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mivo {

class TfrmReplace : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReplace(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    QString ReplaceText() const;
    bool MatchCase() const;
    // Set by the last press of Replace All, cleared by Find Next and Replace.
    bool ReplaceAll() const { return replaceAll_; }

Q_SIGNALS:
    void Find();
    void Replace();

private Q_SLOTS:
    void btnFindNextClick();
    void btnReplaceClick();
    void btnReplaceAllClick();

private:
    QLineEdit* txtFind_;
    QLineEdit* txtReplace_;
    QCheckBox* chkMatchCase_;
    QPushButton* btnFindNext_;
    QPushButton* btnReplace_;
    QPushButton* btnReplaceAll_;
    QPushButton* btnCancel_;
    bool replaceAll_ = false;
};

} // namespace mivo
