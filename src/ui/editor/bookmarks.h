// The editor's bookmarks 0 to 9: Shift+Ctrl and the digit sets or clears one on the caret's
// line, Ctrl and the digit goes to it. Each shows as its digit on a small tab in the gutter.
// Their actions are in no menu.
#pragma once

#include <QObject>

class QWidget;
class QsciScintilla;

namespace mivo {

class TBookmarks : public QObject {
    Q_OBJECT
public:
    // Sets up `margin` of `editor` for the bookmarks and adds their actions
    // (actBookmarkToggle0-9, actBookmarkGoto0-9) to `window`.
    TBookmarks(QsciScintilla* editor, int margin, QWidget* window);

public Q_SLOTS:
    void actBookmarkToggleExecute();
    void actBookmarkGotoExecute();

private:
    QsciScintilla* editor_;
};

} // namespace mivo
