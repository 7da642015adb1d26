// The editor's find dialog: modeless, it stays open while the user works in the editor and
// raises Find for every press of Find Next.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mivo {

class TfrmFind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFind(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    bool MatchCase() const;

Q_SIGNALS:
    void Find();

private Q_SLOTS:
    void btnFindNextClick();

private:
    QLineEdit* txtFind_;
    QCheckBox* chkMatchCase_;
    QPushButton* btnFindNext_;
    QPushButton* btnCancel_;
};

} // namespace mivo
