/*
 * Shows a TLogList as the rows of a list view and passes appended lines on in batches. The log
 * calls LogChanged at each change; an append only starts a timer, and Flush later announces the
 * waiting lines together, while a reset goes to the views at once. The row count comes from
 * shown_, not from the log, so the views work with the rows they were last told of.
 */
#include "ui/main/log_model.h"

#include "ui/main/log_problems.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QSize>
#include <QString>

namespace mivo {

namespace {
// The list box's horizontal scroll width: long paths stay readable by scrolling.
constexpr int ScrollWidth = 2500;
} // namespace

// Lines already in the log count as shown from the start, so only later ones are announced as
// inserted.
TLogModel::TLogModel(TLogList& log, QObject* parent)
    : QAbstractListModel(parent),
      log_(log),
      shown_(static_cast<int>(log.Count())),
      rowHeight_(QFontMetrics(QGuiApplication::font()).height() + 4)
{
    batchTimer_.setSingleShot(true);
    batchTimer_.setInterval(BatchMilliseconds);
    connect(&batchTimer_, &QTimer::timeout, this, &TLogModel::Flush);
    listenerId_ = log_.AddListener(
        [this](TLogList::TChange change, std::size_t first) { LogChanged(change, first); });
}

TLogModel::~TLogModel()
{
    // The listener holds a bare this, so it must go before the model does; the log therefore has
    // to outlive the model.
    log_.RemoveListener(listenerId_);
}

int TLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

QVariant TLogModel::data(const QModelIndex& index, int role) const
{
    // A row must lie within both the announced rows and the log itself, which may differ in length
    // between two flushes.
    if (!index.isValid() || index.row() >= shown_ ||
        static_cast<std::size_t>(index.row()) >= log_.Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const std::string_view line = log_[static_cast<std::size_t>(index.row())];
        return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    // Asked again at each paint, so a change of the desktop's palette is followed at once.
    if (role == Qt::ForegroundRole)
        return LogKindForeground(LogLineKind(log_[static_cast<std::size_t>(index.row())]),
                                 QGuiApplication::palette().color(QPalette::Base));
    if (role == LogKindRole)
        return static_cast<int>(LogLineKind(log_[static_cast<std::size_t>(index.row())]));
    if (role == Qt::SizeHintRole)
        return QSize(ScrollWidth, rowHeight_);
    return {};
}

void TLogModel::Flush()
{
    batchTimer_.stop();
    const int count = static_cast<int>(log_.Count());
    if (count > shown_) {
        // With 120 rows shown and 150 lines in the log, rows 120 to 149 are inserted.
        beginInsertRows(QModelIndex(), shown_, count - 1);
        shown_ = count;
        endInsertRows();
        Q_EMIT LinesAppended();
    } else if (count < shown_) {
        // Cannot happen through the listener, but a view must never see rows that are gone.
        beginResetModel();
        shown_ = count;
        endResetModel();
    }
}

void TLogModel::LogChanged(TLogList::TChange change, std::size_t /*first*/)
{
    if (change == TLogList::TChange::Reset) {
        batchTimer_.stop();
        beginResetModel();
        shown_ = static_cast<int>(log_.Count());
        endResetModel();
        return;
    }
    // A running timer is not restarted, or a steady stream of lines would keep putting the flush
    // off.
    if (!batchTimer_.isActive())
        batchTimer_.start();
}

} // namespace mivo
