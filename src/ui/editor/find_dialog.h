// The editor's find dialog: modeless, it stays open while the user works in the editor and
// raises Find for every press of Find Next.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/common/search_dialog.h"

namespace mivo {

class TfrmFind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFind(QWidget* parent = nullptr);

    QString FindText() const { return parts_.FindText(); }
    void SetFindText(const QString& text) { parts_.SetFindText(text); }
    bool MatchCase() const { return parts_.MatchCase(); }

Q_SIGNALS:
    void Find();

private Q_SLOTS:
    void btnFindNextClick();

private:
    TSearchDialogParts parts_;
};

} // namespace mivo
