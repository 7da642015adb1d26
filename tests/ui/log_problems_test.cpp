// Errors and warnings in the log views: colours, the count in the box above the log and the
// filter it switches, in the main window's list (fed in batches) and in the log viewer.
#include <gtest/gtest.h>

#include <QBrush>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include "project/log_list.h"
#include "ui/main/log_model.h"
#include "ui/main/log_problems.h"
#include "ui/main/log_view_dialog.h"

namespace mivo {
namespace {

QColor Colour(const QAbstractItemModel& model, int row)
{
    return model.data(model.index(row, 0), Qt::ForegroundRole).value<QBrush>().color();
}

std::vector<int> ShownRows(const QListView& view)
{
    std::vector<int> rows;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        if (!view.isRowHidden(row))
            rows.push_back(row);
    return rows;
}

TEST(LogProblemsTest, MainLogColoursCountsAndFiltersAsLinesArrive)
{
    TLogList log;
    log.Append("t : Starting Processing: now");
    log.Append("t : Missing Include [/p/a.txt]!");
    TLogModel model(log);
    QListView view;
    view.setModel(&model);
    TLogProblemsBox box(&view);
    EXPECT_EQ(box.text(), QStringLiteral("Problems: 1 errors, 0 warnings"));
    EXPECT_EQ(Colour(model, 1), QColor(200, 0, 0));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());

    box.setChecked(true);
    EXPECT_EQ(ShownRows(view), (std::vector<int>{1}));
    log.Append("t : Pass [1] For File [/p/b.txt]");
    log.Append("t : Prompt [Name?] had no answer and was left empty");
    model.Flush();
    EXPECT_EQ(ShownRows(view), (std::vector<int>{1, 3}));
    // Amber (191, 110, 0) darkened just enough to read on the white list.
    EXPECT_EQ(Colour(model, 3), QColor(175, 100, 0));
    EXPECT_EQ(box.text(), QStringLiteral("Problems: 1 errors, 1 warnings"));

    box.setChecked(false);
    EXPECT_EQ(ShownRows(view).size(), 4u);
    // A cleared log counts nothing; the stored lines were never touched.
    EXPECT_EQ(log[1], "t : Missing Include [/p/a.txt]!");
    log.Clear();
    EXPECT_EQ(box.text(), QStringLiteral("Problems: 0 errors, 0 warnings"));
}

TEST(LogProblemsTest, ViewerColoursItsLinesAndFiltersThemWithItsBox)
{
    TfrmDLGLogView viewer;
    viewer.SetLines({"t : Failed to Copy File [a] to [b]", "t : Found [2] files.", "t : Error: x"});
    auto* list = viewer.findChild<QListWidget*>(QStringLiteral("lbLog"));
    auto* box = viewer.findChild<TLogProblemsBox*>(QStringLiteral("chkLogProblems"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Problems: 2 errors, 0 warnings"));
    EXPECT_EQ(list->item(0)->foreground().color(), QColor(200, 0, 0));
    box->setChecked(true);
    EXPECT_EQ(ShownRows(*list), (std::vector<int>{0, 2}));
    // Opening another log starts the count again, the filter still on.
    viewer.SetLines({"t : Found [1] files."});
    EXPECT_EQ(box->text(), QStringLiteral("Problems: 0 errors, 0 warnings"));
    EXPECT_EQ(ShownRows(*list), std::vector<int>{});
    // Only the display changed: the lines the viewer saves are all of them.
    EXPECT_EQ(viewer.Lines(), QStringList{"t : Found [1] files."});
}

} // namespace
} // namespace mivo
