// Errors and warnings in the log views: their colour, and a check box that counts them and,
// ticked, shows only them. The log's lines are never changed; only their display is.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QVariant>
#include <string_view>

#include "project/log_kind.h"

class QListView;

namespace mivo {

// Red for errors, amber for warnings, each as near to that colour as reads on `paper` (the
// view's Base); invalid for other lines.
QColor ProblemColour(TLogKind kind, const QColor& paper);
// The same as an item's Qt::ForegroundRole; nothing (the view's own colour) for other lines.
QVariant LogKindForeground(TLogKind kind, const QColor& paper);

// The role under which a model of log lines may give a line's kind (an int of TLogKind)
// itself, so that counting a run's lines does not turn each into text and back.
inline constexpr int LogKindRole = Qt::UserRole + 1;

class TLogProblemsBox : public QCheckBox {
    Q_OBJECT
public:
    // Counts the lines of `view`'s model as they arrive; the model must outlive the box.
    explicit TLogProblemsBox(QListView* view, QWidget* parent = nullptr);

    const TLogProblems& Problems() const { return problems_; }

public Q_SLOTS:
    // Ticked: the rows that are neither error nor warning are hidden.
    void chkLogProblemsToggled(bool checked);

private Q_SLOTS:
    void RowsInserted(const QModelIndex& parent, int first, int last);
    void ModelReset();

private:
    TLogKind KindOfRow(int row) const;
    void ShowCount();

    QListView* view_;
    TLogProblems problems_;
};

} // namespace mivo
