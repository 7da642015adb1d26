// The read-only log viewer: shows a copy of a log, saves it, or views another log file.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QToolBar;

namespace mivo {

class TfrmDLGLogView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGLogView(QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    QStringList Lines() const;

public Q_SLOTS:
    void btnSaveLogClick();
    void btnOpenLogClick();

private:
    QToolBar* tbViewLog_;
    QListWidget* lbLog_;
};

// Shows the lines; the caller's lines are never changed. `title` replaces the viewer's own
// caption when given.
void ShowLogView(QWidget* parent, const QStringList& lines, const QString& title = QString());

} // namespace mivo
