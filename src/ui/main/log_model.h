// A list-box view of a TLogList. The log is data; this model only shows it, and it lets the
// view follow in batches: a run writes thousands of lines and must not wait for the list
// view to lay out each one.
#pragma once

#include <QAbstractListModel>
#include <QTimer>

#include "project/log_list.h"

namespace mivo {

class TLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    // How long appended lines may wait before the view hears of them. Each time it does, a
    // running log repaints the whole list, and that costs more than the run's lines between;
    // ten times a second still reads as a log that follows the run.
    static constexpr int BatchMilliseconds = 100;

    explicit TLogModel(TLogList& log, QObject* parent = nullptr);
    ~TLogModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Hands the lines appended since the last flush to the views now.
    void Flush();

Q_SIGNALS:
    // Lines were appended and the views know of them: the window scrolls to the last one.
    void LinesAppended();

private:
    void LogChanged(TLogList::TChange change, std::size_t first);

    TLogList& log_;
    int listenerId_ = 0;
    int shown_ = 0;  // rows the views know of
    int rowHeight_;
    QTimer batchTimer_;
};

} // namespace mivo
