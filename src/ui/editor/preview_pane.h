// The editor's preview: a dockable pane beside the text that shows it expanded as a run would
// write it (in boiler-plate mode, the plate's template), with a note for every question it
// answered empty and every program, document or shell verb it left unstarted.
//
// It follows typing on a single-shot timer that each change restarts, so a burst of keystrokes
// costs one expansion after it ends, and a hidden pane costs nothing at all.
#pragma once

#include <QDockWidget>
#include <string>

class QListWidget;
class QMainWindow;
class QPlainTextEdit;
class QSplitter;
class QTimer;

namespace mivo {

struct Project;
struct TPreviewInput;
class TBoilerPlatePanel;
class TEditorDocument;

class TPreviewPane : public QDockWidget {
    Q_OBJECT
public:
    // How long the text must rest before the preview follows it, in milliseconds.
    static constexpr int PreviewDelay = 250;

    // The pane docks in `window` and shows `document` (in boiler-plate mode the plate that
    // `plates` shows); `project` is read at each expansion (null: a project without a file).
    // All of them must outlive the pane.
    TPreviewPane(QMainWindow* window, const TEditorDocument& document,
                 const TBoilerPlatePanel& plates, const Project* project);

    QPlainTextEdit* View() const { return memPreview_; }
    QListWidget* Notes() const { return lbPreviewNotes_; }
    QTimer* Timer() const { return tmrPreview_; }

public Q_SLOTS:
    // A change of the text: the preview follows once typing rests.
    void synEditTextChanged();
    // Expands the text now and shows the result.
    void tmrPreviewTimer();

private Q_SLOTS:
    void PaneVisibilityChanged(bool visible);
    // The editor scrolled: a large text's preview follows what is shown.
    void synEditScrolled();

private:
    // What to expand; for a large text only the lines around those on screen, with the note
    // that says which in `sliceNote`.
    TPreviewInput Input(std::string& sliceNote) const;

    const TEditorDocument& document_;
    const TBoilerPlatePanel& plates_;
    const Project* project_;
    QSplitter* splPreview_ = nullptr;
    QPlainTextEdit* memPreview_ = nullptr;
    QListWidget* lbPreviewNotes_ = nullptr;
    QTimer* tmrPreview_ = nullptr;
    bool sized_ = false;
};

} // namespace mivo
