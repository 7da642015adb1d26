// The template selector: the templates of one kind as icons; OK or a double-click chooses one.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class QDialogButtonBox;
class QListWidget;

namespace mivo {

class TfrmDLGTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGTemplate(QWidget* parent = nullptr);

    // One item: the template's name (file name without folder and extension) with its path.
    // The first one added is selected.
    void AddTemplate(const QString& path);
    // The path of the selected item; empty when none is selected.
    QString ChosenPath() const;

public Q_SLOTS:
    // Presses OK when an item is selected.
    void lvTemplateDblClick();
    // OK closes the dialog only with a template chosen.
    void OKButtonClick();

private:
    QIcon ilTemplate_;
    QListWidget* lvTemplate_;
    QDialogButtonBox* ButtonPanel1_;
};

} // namespace mivo
