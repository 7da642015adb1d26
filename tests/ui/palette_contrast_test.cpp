// Every window under a light and under a dark palette: each text it draws reads on its
// background (WCAG contrast 4.5:1), the editor's highlighters in either set, and the colours
// follow the desktop when its palette changes while a window is open.
#include <QAction>
#include <QImage>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

#include "palette_windows.h"
#include "ui/editor/editor_highlighters.h"
#include "ui/editor/tag_assist.h"
#include "ui/main/log_problems.h"

namespace mivo {
namespace {

using test::TPaletteScope;
using test::TTextPair;
using test::TWindowHome;

struct TPaletteCase {
    const char* name;
    QPalette palette;
};

std::vector<TPaletteCase> Palettes()
{
    return {{"light", test::LightPalette()}, {"dark", test::DarkPalette()}};
}

void ExpectReadable(const std::vector<TTextPair>& pairs)
{
    for (const TTextPair& pair : pairs)
        EXPECT_GE(pair.Ratio(), ReadableContrast)
            << pair.where.toStdString() << ": " << pair.text.name().toStdString() << " on "
            << pair.paper.name().toStdString();
}

const char* HighlighterActions[] = {"actHighBat", "actHighCSS",     "actHighHTML",
                                    "actHighINI", "actHighJScript", "actHighTeX"};

long Style(QsciScintilla& editor, unsigned message, int style)
{
    return editor.SendScintilla(message, static_cast<unsigned long>(style));
}

QColor Rgb(long bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

// Every style of the editor's highlighter as the component draws it.
std::vector<TTextPair> StylePairs(QsciScintilla& editor, const QString& where)
{
    std::vector<TTextPair> pairs;
    QsciLexer* lexer = editor.lexer();
    for (int style = 0; style < 128; ++style) {
        if (lexer && !IsHighlighterStyle(*lexer, style))
            continue;
        if (!lexer && style != 0)
            break;
        pairs.push_back({where + " " + (lexer ? lexer->description(style) : QString("plain")),
                         Rgb(Style(editor, QsciScintillaBase::SCI_STYLEGETFORE, style)),
                         Rgb(Style(editor, QsciScintillaBase::SCI_STYLEGETBACK, style))});
    }
    return pairs;
}

TEST(PaletteContrastTest, EveryWindowsTextsReadOnTheirBackground)
{
    for (const TPaletteCase& palette : Palettes()) {
        SCOPED_TRACE(palette.name);
        TPaletteScope scope(palette.palette);
        TWindowHome home;
        for (const TWindowHome::TWindow& made : home.Windows()) {
            SCOPED_TRACE(made.name);
            std::unique_ptr<QWidget> window = made.make();
            window->setObjectName(made.name);
            const std::vector<TTextPair> pairs = test::TextPairs(*window);
            EXPECT_FALSE(pairs.empty());
            ExpectReadable(pairs);
        }
    }
}

// The dialogs drawn like a text field's page: white in the light palette, as they always
// were, dark in the dark one, never white behind light captions.
TEST(PaletteContrastTest, PageDialogsTakeTheTextFieldsColours)
{
    for (const TPaletteCase& palette : Palettes()) {
        SCOPED_TRACE(palette.name);
        TPaletteScope scope(palette.palette);
        TWindowHome home;
        for (const TWindowHome::TWindow& made : home.Windows()) {
            const std::string name = made.name;
            if (name != "properties_dialog" && name != "options_dialog" &&
                name != "tag_names_dialog")
                continue;
            SCOPED_TRACE(name);
            std::unique_ptr<QWidget> dialog = made.make();
            const QPalette& shown = dialog->palette();
            EXPECT_EQ(shown.color(QPalette::Window), palette.palette.color(QPalette::Base));
            EXPECT_EQ(shown.color(QPalette::WindowText), palette.palette.color(QPalette::Text));
        }
    }
}

TEST(PaletteContrastTest, EachHighlighterReadsOnTheEditorsPaper)
{
    for (const TPaletteCase& palette : Palettes()) {
        SCOPED_TRACE(palette.name);
        TPaletteScope scope(palette.palette);
        TWindowHome home;
        TfrmTextEditor window(home.links);
        QsciScintilla& editor = *window.Editor();
        const QColor paper = palette.palette.color(QPalette::Base);
        ExpectReadable(StylePairs(editor, "no highlighter"));
        EXPECT_EQ(Rgb(Style(editor, QsciScintillaBase::SCI_STYLEGETBACK, 0)), paper);
        EXPECT_EQ(Rgb(editor.SendScintilla(QsciScintillaBase::SCI_GETCARETFORE)),
                  palette.palette.color(QPalette::Text));
        for (const char* action : HighlighterActions) {
            SCOPED_TRACE(action);
            window.findChild<QAction*>(action)->trigger();
            ASSERT_NE(editor.lexer(), nullptr);
            // Plain text is the palette's, on the editor's paper.
            EXPECT_EQ(Rgb(Style(editor, QsciScintillaBase::SCI_STYLEGETBACK, 0)), paper);
            EXPECT_EQ(Rgb(Style(editor, QsciScintillaBase::SCI_STYLEGETFORE, 0)),
                      palette.palette.color(QPalette::Text));
            const std::vector<TTextPair> pairs = StylePairs(editor, action);
            ExpectReadable(pairs);
            // On a dark desktop no style keeps a light paper of its own (a script's tint).
            if (IsDarkPaper(paper)) {
                for (const TTextPair& pair : pairs)
                    EXPECT_TRUE(IsDarkPaper(pair.paper)) << pair.where.toStdString();
            }
        }
    }
}

// Keywords, tags and strings keep their hue in the dark set: a light blue for a navy tag, not
// a grey.
TEST(PaletteContrastTest, TheDarkSetKeepsTheLightSetsHues)
{
    TPaletteScope scope(test::DarkPalette());
    QsciLexerHTML lexer;
    ColourHighlighter(lexer, test::DarkPalette());
    struct {
        int style;
        int hue;  // of the light set's colour
    } cases[] = {{1, 240} /* tag, navy */,
                 {3, 180} /* attribute, teal */,
                 {9, 60} /* comment, olive */};
    for (const auto& c : cases) {
        ASSERT_EQ(LightColours(lexer, c.style).text.hslHue(), c.hue) << c.style;
        EXPECT_NEAR(lexer.color(c.style).hslHue(), c.hue, 2) << c.style;
        EXPECT_GT(lexer.color(c.style).lightnessF(), 0.5) << c.style;
    }
}

TEST(PaletteContrastTest, ProblemColoursReadInBothPalettes)
{
    for (const TPaletteCase& palette : Palettes()) {
        SCOPED_TRACE(palette.name);
        const QColor paper = palette.palette.color(QPalette::Base);
        for (const TLogKind kind : {TLogKind::Error, TLogKind::Warning}) {
            const QColor colour = ProblemColour(kind, paper);
            EXPECT_GE(ContrastRatio(colour, paper), ReadableContrast);
            // Still red and still amber.
            EXPECT_NEAR(colour.hslHue(), kind == TLogKind::Error ? 0 : 35, 3);
        }
        EXPECT_FALSE(ProblemColour(TLogKind::Other, paper).isValid());
    }
}

// The tag message's call tip as drawn: its text against its paper, from the pixels.
TEST(PaletteContrastTest, TheTagMessageReadsOnItsTip)
{
    for (const TPaletteCase& palette : Palettes()) {
        SCOPED_TRACE(palette.name);
        TPaletteScope scope(palette.palette);
        TWindowHome home;
        TfrmTextEditor window(home.links);
        window.show();
        QsciScintilla& editor = *window.Editor();
        editor.setText(QStringLiteral("Made by #AUTOR#."));
        auto* assist = window.findChild<TTagAssist*>(QStringLiteral("tagAssist"));
        ASSERT_NE(assist, nullptr);
        assist->tmrCheckTimer();
        ASSERT_FALSE(assist->LastCheck().problems.empty());
        assist->synEditDwellStart(10, 0, 0);
        QWidget* tip = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = test::ShownCallTip()) != nullptr; }));
        // Inside the tip's border: its paper and the strokes of the message's letters.
        const QImage shot = tip->grab().toImage();
        const QColor paper = shot.pixelColor(3, 3);
        double best = 1;
        for (int y = 2; y < shot.height() - 2; ++y)
            for (int x = 2; x < shot.width() - 2; ++x)
                best = std::max(best, ContrastRatio(shot.pixelColor(x, y), paper));
        EXPECT_GE(best, ReadableContrast) << "paper " << paper.name().toStdString();
        editor.setModified(false);
    }
}

// Switching the desktop between light and dark while windows are open: the captions, the
// editor and its highlighter choose their colours again.
TEST(PaletteContrastTest, OpenWindowsFollowAChangeOfThePalette)
{
    TPaletteScope scope(test::LightPalette());
    TWindowHome home;
    TfrmMain main({}, &home.shell);
    main.setObjectName("main_window");
    TfrmTextEditor editorWindow(home.links);
    editorWindow.setObjectName("editor_window");
    editorWindow.findChild<QAction*>("actHighHTML")->trigger();
    auto properties = std::make_unique<TfrmDLGProperties>(home.state.project.FileName);
    properties->setObjectName("properties_dialog");
    for (const TPaletteCase& palette : {Palettes()[1], Palettes()[0]}) {
        SCOPED_TRACE(palette.name);
        QApplication::setPalette(palette.palette);
        QApplication::processEvents();  // the change reaches the widgets as posted events
        ExpectReadable(test::TextPairs(main));
        ExpectReadable(test::TextPairs(*properties));
        QsciScintilla& editor = *editorWindow.Editor();
        EXPECT_EQ(Rgb(Style(editor, QsciScintillaBase::SCI_STYLEGETBACK, 0)),
                  palette.palette.color(QPalette::Base));
        ExpectReadable(StylePairs(editor, "HTML"));
    }
}

} // namespace
} // namespace mivo
