// The tag-names selection of the import: which custom tags of another project to take over.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace mivo {

class TfrmDLGTagNames : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGTagNames(QWidget* parent = nullptr);

    // Replaces the list by the names, sorted alphabetically (letter case ignored), all ticked.
    void SetNames(const QStringList& names);
    // The ticked names, in the list's order.
    QStringList TickedNames() const;

public Q_SLOTS:
    void ToolButton1Click();  // tick all
    void ToolButton3Click();  // untick all
    void ToolButton4Click();  // invert every tick

private:
    QListWidget* lbTags_;
};

} // namespace mivo
