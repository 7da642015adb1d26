/*
 * Ten numbered bookmarks kept as Scintilla line markers, so the component itself carries them
 * along when lines are added or removed above them. The constructor prepares the gutter margin and
 * gives the window two actions for each digit; both slots read the digit from the action that
 * triggered them. No line number is stored here: toggling and jumping ask the editor where the
 * marker stands.
 */
#include "ui/editor/bookmarks.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include "ui/editor/qsci.h"

#include "ui/common/action_table.h"
#include "ui/editor/editor_marks.h"

namespace mivo {

namespace {

// A bookmark's gutter mark: its digit on a small blue tab.
QPixmap BookmarkPixmap(int digit)
{
    QPixmap pixmap(12, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(32, 74, 135));
    painter.setBrush(QColor(114, 159, 207));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 11, 13), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 12, 14), Qt::AlignCenter, QString::number(digit));
    return pixmap;
}

// Gives -1 when the slot was not started by an action, which both slots take as nothing to do. An
// action without data would read as digit 0.
int DigitOf(QObject* sender)
{
    const auto* action = qobject_cast<const QAction*>(sender);
    return action ? action->data().toInt() : -1;
}

} // namespace

TBookmarks::TBookmarks(QsciScintilla* editor, int margin, QWidget* window)
    : QObject(window), editor_(editor)
{
    setObjectName(QStringLiteral("bookmarks"));
    editor_->setMarginType(margin, QsciScintilla::SymbolMargin);
    editor_->setMarginWidth(margin, 16);
    editor_->setMarginMarkerMask(margin, int(BookmarkMask));
    editor_->setMarginSensitivity(margin, false);
    for (int digit = 0; digit < BookmarkCount; ++digit) {
        editor_->markerDefine(BookmarkPixmap(digit), BookmarkMarker(digit));
        // The Qt key codes for 0 to 9 follow one another, so digit 3 gives Qt::Key_3.
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + digit);
        QAction* toggle = AddDigitAction(window, tr("Toggle Bookmark %1"),
                                         QStringLiteral("actBookmarkToggle%1"), digit,
                                         QKeySequence(Qt::SHIFT | Qt::CTRL | key));
        connect(toggle, &QAction::triggered, this, &TBookmarks::actBookmarkToggleExecute);
        QAction* go = AddDigitAction(window, tr("Go to Bookmark %1"),
                                     QStringLiteral("actBookmarkGoto%1"), digit,
                                     QKeySequence(Qt::CTRL | key));
        connect(go, &QAction::triggered, this, &TBookmarks::actBookmarkGotoExecute);
    }
}

void TBookmarks::actBookmarkToggleExecute()
{
    const int digit = DigitOf(sender());
    if (digit < 0)
        return;
    int line = 0;
    int index = 0;
    editor_->getCursorPosition(&line, &index);
    // One line per bookmark: setting it on its own line clears it, elsewhere moves it.
    const int marker = BookmarkMarker(digit);
    // Each marker number is one bit of the line's mask. This must be read before markerDeleteAll,
    // which takes the marker off this line too; read afterwards, a bookmark could never be
    // cleared.
    const bool here = editor_->markersAtLine(line) & (1u << marker);
    editor_->markerDeleteAll(marker);
    if (!here)
        editor_->markerAdd(line, marker);
}

void TBookmarks::actBookmarkGotoExecute()
{
    const int digit = DigitOf(sender());
    if (digit < 0)
        return;
    const int line = editor_->markerFindNext(0, 1 << BookmarkMarker(digit));
    if (line >= 0) {
        editor_->setCursorPosition(line, 0);
        editor_->ensureLineVisible(line);
    }
}

} // namespace mivo
