// The file-mask builder: edits a mask "*.a;*.b" as a list of entries.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QToolBar;

namespace mivo {

// "*.a; *.b" -> "*.a", "*.b". An empty mask has no entries; the text after the last ";" is an
// entry only when it is not empty; every entry is trimmed of blanks and control characters.
QStringList SplitMask(const QString& mask);
// The entries, each trimmed, joined by ";" (no final ";"), the whole trimmed.
QString JoinMask(const QStringList& entries);

class TfrmDLGMask : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGMask(QWidget* parent = nullptr);

    void SetEntries(const QStringList& entries);
    QStringList Entries() const;

public Q_SLOTS:
    void btnAddClick();
    void btnAddFromExampleClick();
    void btnEditClick();
    void btnSaveClick();
    void btnDeleteClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* txtMask_;
    QListWidget* lbMask_;
};

// The edited mask; the unchanged input when the dialog is cancelled.
QString EditMask(QWidget* parent, const QString& mask);

} // namespace mivo
