/*
 * Colours log lines by kind and keeps a check box in step with a list view's model. The box counts
 * inserted rows as they come and starts over when the model is reset; its tick only hides rows in
 * the view, so the count covers hidden lines too.
 */
#include "ui/main/log_problems.h"

#include <QBrush>
#include <QColor>
#include <QListView>

#include "ui/common/colour_contrast.h"

namespace mivo {

// The default case gives an invalid QColor, which LogKindForeground turns into an empty QVariant.
QColor ProblemColour(TLogKind kind, const QColor& paper)
{
    switch (kind) {
    case TLogKind::Error:
        return ReadableOn(QColor(200, 0, 0), paper);
    case TLogKind::Warning:
        return ReadableOn(QColor(191, 110, 0), paper);
    default:
        return {};
    }
}

QVariant LogKindForeground(TLogKind kind, const QColor& paper)
{
    const QColor colour = ProblemColour(kind, paper);
    return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
}

TLogProblemsBox::TLogProblemsBox(QListView* view, QWidget* parent) : QCheckBox(parent), view_(view)
{
    setObjectName(QStringLiteral("chkLogProblems"));
    setToolTip(tr("Show only the errors and warnings"));
    connect(this, &QCheckBox::toggled, this, &TLogProblemsBox::chkLogProblemsToggled);
    QAbstractItemModel* model = view_->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &TLogProblemsBox::RowsInserted);
    connect(model, &QAbstractItemModel::modelReset, this, &TLogProblemsBox::ModelReset);
    // Called directly once, to count the rows the model held before the signals were connected.
    ModelReset();
}

TLogKind TLogProblemsBox::KindOfRow(int row) const
{
    const QAbstractItemModel* model = view_->model();
    const QModelIndex index = model->index(row, 0);
    // A model that answers LogKindRole, as TLogModel does, spares the conversion; for others, such
    // as a QListWidget without that data, the kind is worked out from the row's text.
    if (const QVariant kind = model->data(index, LogKindRole); kind.isValid())
        return static_cast<TLogKind>(kind.toInt());
    return LogLineKind(model->data(index).toString().toStdString());
}

void TLogProblemsBox::RowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = first; row <= last; ++row) {
        const TLogKind kind = KindOfRow(row);
        problems_.Add(kind);
        // New rows start out visible, so only the ones to hide need a call.
        if (isChecked() && kind == TLogKind::Other)
            view_->setRowHidden(row, true);
    }
    ShowCount();
}

void TLogProblemsBox::ModelReset()
{
    problems_ = {};
    const int rows = view_->model()->rowCount();
    for (int row = 0; row < rows; ++row) {
        const TLogKind kind = KindOfRow(row);
        problems_.Add(kind);
        // Set for both outcomes, so that no row keeps a hidden state from before the reset.
        view_->setRowHidden(row, isChecked() && kind == TLogKind::Other);
    }
    ShowCount();
}

// The kinds do not change with the tick, so the count and its text stay as they are.
void TLogProblemsBox::chkLogProblemsToggled(bool checked)
{
    const int rows = view_->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        view_->setRowHidden(row, checked && KindOfRow(row) == TLogKind::Other);
}

void TLogProblemsBox::ShowCount()
{
    setText(QString::fromStdString(ProblemsText(problems_)));
}

} // namespace mivo
