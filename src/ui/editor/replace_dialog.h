// The editor's replace dialog: modeless like the find dialog. Find Next raises Find; Replace
// and Replace All raise Replace, Replace All with the replace-all option set.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/common/search_dialog.h"

namespace mivo {

class TfrmReplace : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReplace(QWidget* parent = nullptr);

    QString FindText() const { return parts_.FindText(); }
    void SetFindText(const QString& text) { parts_.SetFindText(text); }
    QString ReplaceText() const;
    bool MatchCase() const { return parts_.MatchCase(); }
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
    TSearchDialogParts parts_;  // boxes: Replace with; buttons: Replace, Replace All
    bool replaceAll_ = false;
};

} // namespace mivo
