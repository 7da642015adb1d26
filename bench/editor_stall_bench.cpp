// How long the editor window stops answering while a user types into a large template: a
// probe runs the event loop by hand and notes the longest time between two of its turns, from
// a keystroke to a second and a half after it (when the resting tag check and the preview have
// run). The same typing into a bare QsciScintilla with the same text and lexer shows what the
// component costs by itself; "added stall" is what the window adds on top.
//
//   editor_stall_bench [MB]      (default 50; the text is written to a temporary file first)
//
// Prints, for each case, "longest stall: N ms"; then "added stall: N ms" for the window's
// longest stall minus the bare component's.

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "project/editor_settings.h"
#include "ui/editor/qsci.h"
#include "ui/editor/text_editor_window.h"
#include "no_answers.h"

namespace {

using namespace mivo;

// About 120 bytes a line with two tags, as a page template would have them.
std::string MakeText(std::size_t megabytes)
{
    std::string text;
    text.reserve(megabytes * 1000000 + 200);
    for (int i = 0; text.size() < megabytes * 1000000; ++i)
        text += "  <p class=\"row\">Line " + std::to_string(i) +
                " of #TITLE# by #AUTHOR#, with some ordinary words of a page after it.</p>\n";
    return text;
}

class TProbe {
public:
    // Runs the event loop for `ms` milliseconds, noting the longest time no turn of it came.
    void Pump(int ms)
    {
        const qint64 until = clock_.elapsed() + ms;
        while (clock_.elapsed() < until) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            Turn();
        }
    }

    void Type(QWidget* target, const QString& text)
    {
        Turn();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
            Turn();
            Pump(60);  // a fast typist
        }
    }

    void Reset()
    {
        Turn();
        longest_ = 0;
    }
    double LongestMs() const { return static_cast<double>(longest_) / 1e6; }

    QElapsedTimer clock_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();

private:
    void Turn()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Types a few characters at the start, the middle and the end; the longest stall of all.
double TypeAtThreePlaces(QsciScintilla* editor, TProbe& probe)
{
    double longest = 0;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (const long at : {0L, length / 2, length}) {
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, at);
        probe.Pump(300);
        probe.Reset();
        probe.Type(editor, QStringLiteral("abc"));
        probe.Pump(1500);
        longest = std::max(longest, probe.LongestMs());
    }
    return longest;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    QTemporaryDir dir;
    const QString path = dir.path() + "/big.mgTemplate";
    const std::string text = MakeText(megabytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != qint64(text.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("text: %zu MB, %ld lines\n", megabytes,
                static_cast<long>(std::count(text.begin(), text.end(), '\n')));
    TProbe probe;

    double bare = 0;
    {
        QsciScintilla editor;
        QsciLexerHTML lexer;
        editor.setLexer(&lexer);
        probe.Reset();
        editor.setText(QString::fromStdString(text));
        editor.resize(900, 700);
        editor.show();
        editor.setFocus();
        probe.Pump(1500);
        std::printf("bare component, opening: longest stall: %.0f ms\n", probe.LongestMs());
        bare = TypeAtThreePlaces(&editor, probe);
        std::printf("bare component: longest stall: %.0f ms\n", bare);
    }

    bench::TNoAnswers dialogs;
    SetDialogs(&dialogs);
    TEditorLinks links;
    links.SettingsFile = (dir.path() + "/Mivo.cfg").toStdString();
    // Opened as a user opens it: with the highlighter remembered for its kind of file.
    RecordHighlighter(links.SettingsFile, ".mgtemplate", 2);
    double worst = 0;
    {
        TfrmTextEditor window(links);
        QElapsedTimer open;
        open.start();
        probe.Reset();
        window.LoadFile(path);
        window.resize(1000, 700);
        window.show();
        probe.Pump(1500);
        std::printf("window, opening: longest stall: %.0f ms\n", probe.LongestMs());
        window.Editor()->setFocus();
        for (const bool preview : {false, true}) {
            if (auto* pane = window.findChild<QDockWidget*>(QStringLiteral("pnlPreview")))
                pane->setVisible(preview);
            probe.Pump(3000);
            const double stall = TypeAtThreePlaces(window.Editor(), probe);
            std::printf("window, preview %s: longest stall: %.0f ms\n", preview ? "shown" : "hidden",
                        stall);
            worst = std::max(worst, stall);
        }
        window.Editor()->setModified(false);
    }
    SetDialogs(nullptr);
    std::printf("added stall: %.0f ms\n", std::max(0.0, worst - bare));
    return 0;
}
