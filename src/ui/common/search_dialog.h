// The set-up the find and replace dialogs share: a "Find what" box, any further boxes, "Match
// case", and a column of buttons from "Find Next" to Cancel beside them. Boxes and buttons are
// made in the order they are shown, so Tab walks them top to bottom.
#pragma once

#include <QString>
#include <vector>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace mivo {

struct TSearchDialogItem {
    QString caption;
    QString name;
};

struct TSearchDialogParts {
    QString FindText() const;
    // Fills "Find what" and selects it, so typing replaces it.
    void SetFindText(const QString& text);
    bool MatchCase() const;

    QLineEdit* txtFind;
    std::vector<QLineEdit*> boxes;  // one per box asked for, in order
    QCheckBox* chkMatchCase;
    QPushButton* btnFindNext;
    std::vector<QPushButton*> buttons;  // one per button asked for, in order
    QPushButton* btnCancel;             // already closes the dialog
};

// Names the dialog `name`, titles it, makes it modeless and lays out its parts: `boxes` below
// "Find what", `buttons` between "Find Next" (the default) and Cancel.
TSearchDialogParts SetUpSearchDialog(QDialog* dialog, const QString& name, const QString& title,
                                     const std::vector<TSearchDialogItem>& boxes,
                                     const std::vector<TSearchDialogItem>& buttons);

} // namespace mivo
