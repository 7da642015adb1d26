// The editor's help with tags, through the component's own means: the completion list after
// "#" and a letter (or Ctrl+Space) with a directive's syntax as a call tip, indicators under
// what the checks flag with the message on hover, and Ctrl+click on an include's or a plate
// template's file. The lists and checks themselves are the engine's (engine/tag_completion.h,
// engine/tag_check.h); this only connects them to a QsciScintilla.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "engine/tag_check.h"
#include "engine/tag_completion.h"

class QTimer;
class QsciScintilla;

namespace mivo {

struct Project;
class TEditorDocument;

class TTagAssist : public QObject {
    Q_OBJECT
public:
    static constexpr int ListId = 24;
    // How long the pointer rests on a flagged piece before its message shows.
    static constexpr int HoverMilliseconds = 400;
    // A text larger than this is checked in slices of about this size, between events.
    static constexpr std::size_t SliceBytes = 1024 * 1024;

    struct TContext {
        std::string projectFile;  // whose custom tags are offered and known; may be empty
        std::string folder;       // where file names resolve; empty: files are not checked
        bool plate = false;       // the text is a plate of a boiler-plate file
    };

    // Helps with the text of `document`; `project` is read at each check (null: a project
    // without a file). `restMilliseconds`: how long the text rests before it is checked.
    TTagAssist(const TEditorDocument& document, const Project* project, int restMilliseconds);

    QTimer* Timer() const { return tmrCheck_; }
    const TTagCheck& LastCheck() const { return check_; }
    // The completion the list on screen shows; empty when none.
    const std::vector<TTagEntry>& ListEntries() const { return completion_.entries; }

    // Opens (or, asked, forces open) the list for the caret; false when nothing is offered.
    bool ShowCompletion(bool asked);
    // The message of the flagged piece at a position of the text, empty when none.
    QString ProblemAt(long position) const;
    // The indicators and call tips in colours that read on the editor's palette; again at
    // each change of the palette.
    void ApplyColours();

Q_SIGNALS:
    void ProblemsChanged(int count);
    // Ctrl+click on the file of an include or a plate's template.
    void LinkFollowed(const QString& path);

public Q_SLOTS:
    // Checks the text now and shows the result (a large text: starts checking it in slices).
    void tmrCheckTimer();
    // The next slice of a large text; the result shows after the last.
    void tmrSliceTimer();
    void synEditTextChanged();
    void synEditCharAdded(int character);
    void synEditCharDeleted();
    void synEditListChosen(int id, const QString& text);
    void synEditDwellStart(int position, int x, int y);
    void synEditDwellEnd(int position, int x, int y);
    void synEditIndicatorClicked(int position, int modifiers);
    void synEditIndicatorReleased(int position, int modifiers);

protected:
    // Ctrl+Space, before the component takes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the project's custom tags again when its file or the file's stamp changed.
    void RefreshCustomTags(const TContext& context);
    std::string_view Text() const;
    // Relative file names resolve as the preview resolves them: against the project's folder,
    // else the edited file's; an untitled text without a project has no folder to look in.
    TContext Context() const;
    void Fill(int indicator, std::size_t start, std::size_t end);

    const TEditorDocument& document_;
    const Project* project_;
    QsciScintilla* editor_;
    QTimer* tmrCheck_;
    QTimer* tmrSlice_;
    TTagCheck check_;
    // A check in slices under way: its input, what it found so far, where the next slice starts.
    TTagCheckInput input_;
    TTagCheck pending_;
    std::size_t sliceAt_ = 0;
    TTagCompletion completion_;
    bool asked_ = false;      // the list on screen was asked for
    bool hovering_ = false;   // the call tip on screen is a problem's message
    bool ctrlClicked_ = false;  // the indicator under the mouse was pressed with Ctrl
    // The custom tags, read again when the project file or its stamp changes.
    std::string tagsFile_;
    qint64 tagsStamp_ = -1;
    std::vector<std::string> customTags_;
    std::string dataFolder_;               // where the data files were read from
    std::vector<std::string> fieldNames_;  // their columns, for #FIELD=
    std::vector<TTagEntry> catalog_;
};

} // namespace mivo
