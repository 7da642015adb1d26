// The change bar: a thin gutter margin that marks each line changed since the last save in
// yellow, and each line changed and saved since in green. It follows the component's changes
// by itself; a text put in whole (a loaded file) marks nothing.
#pragma once

#include <QObject>
#include <cstddef>

class QsciScintilla;

namespace mivo {

class TChangeBar : public QObject {
    Q_OBJECT
public:
    // Sets up `margin` of `editor` for the bar and follows the editor's changes.
    TChangeBar(QsciScintilla* editor, int margin);

    // While paused, changes mark nothing (the text is being replaced, or the change marks its
    // own lines).
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // The lines changed since the last save turn to saved lines.
    void MarkSaved();
    // No line is marked.
    void Clear();
    // Marks lines first to last as changed since the last save.
    void MarkChanged(std::size_t first, std::size_t last);

private Q_SLOTS:
    void synEditModified(int position, int modificationType, const char* text, int length,
                         int linesAdded, int line, int foldNow, int foldPrev, int token,
                         int annotationLinesAdded);

private:
    QsciScintilla* editor_;
    bool paused_ = false;
};

} // namespace mivo
