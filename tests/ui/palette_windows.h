// Every window of the program opened under a chosen palette, and the pairs of colours its texts
// are drawn in (text on its background), for the contrast checks and the screenshot tool.
#pragma once

#include <optional>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

#include "base/shell_services.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/about/about_dialog.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/colour_contrast.h"
#include "ui/common/template_dialog.h"
#include "ui/common/warning_dialog.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/qsci.h"
#include "ui/editor/replace_dialog.h"
#include "ui/editor/text_editor_window.h"
#include "ui/fake_dialogs.h"
#include "ui/main/log_view_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/mask_dialog.h"
#include "ui/main/options_dialog.h"
#include "ui/main/properties_dialog.h"
#include "ui/main/tag_names_dialog.h"
#include "test_home.h"

namespace mivo::test {

// The light palette of the Fusion style, and a dark one as desktops configure it for Fusion.
inline QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

inline QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 238);
    const QColor highlight(42, 130, 218);
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window},          {QPalette::WindowText, text},
             {QPalette::Base, base},              {QPalette::AlternateBase, window},
             {QPalette::ToolTipBase, window},     {QPalette::ToolTipText, text},
             {QPalette::PlaceholderText, QColor(150, 150, 150)},
             {QPalette::Text, text},              {QPalette::Button, window},
             {QPalette::ButtonText, text},        {QPalette::BrightText, Qt::red},
             {QPalette::Light, QColor(80, 80, 80)}, {QPalette::Midlight, QColor(66, 66, 66)},
             {QPalette::Mid, QColor(44, 44, 44)}, {QPalette::Dark, QColor(25, 25, 25)},
             {QPalette::Shadow, QColor(20, 20, 20)},
             {QPalette::Link, QColor(90, 160, 240)}, {QPalette::Highlight, highlight},
             {QPalette::HighlightedText, Qt::white}})
        dark.setColor(role, colour);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// One text as drawn: where it is, its colour and the colour behind it.
struct TTextPair {
    QString where;
    QColor text;
    QColor paper;
    double Ratio() const { return ContrastRatio(text, paper); }
};

// The colour behind a widget: that of the nearest widget (itself or an ancestor) that fills
// its background, or of its window.
inline QColor PaperBehind(const QWidget& widget)
{
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return {};
}

inline QString Where(const QWidget& window, const QWidget& widget, const QString& detail = {})
{
    const QString name = widget.objectName().isEmpty()
                             ? QString::fromLatin1(widget.metaObject()->className())
                             : widget.objectName();
    return window.objectName() + "/" + name + (detail.isEmpty() ? QString() : " " + detail);
}

// The texts of a window's enabled widgets: captions and labels on their background, text
// fields on their Base, and the items of lists and trees that have a colour of their own.
inline std::vector<TTextPair> TextPairs(QWidget& window)
{
    std::vector<TTextPair> pairs;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isEnabled())
            continue;  // disabled text may be faint
        const QPalette& palette = widget->palette();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            pairs.push_back({Where(window, *label, '"' + label->text().left(24) + '"'),
                             palette.color(label->foregroundRole()), PaperBehind(*label)});
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
                   qobject_cast<QGroupBox*>(widget)) {
            pairs.push_back({Where(window, *widget), palette.color(QPalette::WindowText),
                             PaperBehind(*widget)});
        } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                   qobject_cast<QTextEdit*>(widget)) {
            pairs.push_back({Where(window, *widget), palette.color(QPalette::Text),
                             palette.color(QPalette::Base)});
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            pairs.push_back({Where(window, *view), palette.color(QPalette::Text),
                             palette.color(QPalette::Base)});
            const QAbstractItemModel& model = *view->model();
            for (int row = 0; row < model.rowCount() && row < 200; ++row) {
                const QVariant colour = model.index(row, 0).data(Qt::ForegroundRole);
                if (colour.isValid())
                    pairs.push_back({Where(window, *view, QStringLiteral("row %1").arg(row)),
                                     colour.value<QBrush>().color(),
                                     palette.color(QPalette::Base)});
            }
        }
    }
    return pairs;
}

// The editor component's call tip on screen (a window of its own), or null.
inline QWidget* ShownCallTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && QByteArray(top->metaObject()->className()).contains("CallTip"))
            return top;
    return nullptr;
}

// The desktop, recorded instead of opened.
class TQuietShell : public TShellServices {
public:
    bool OpenDocument(const std::string&) override { return true; }
    bool RunShellVerb(const std::string&, const std::string&) override { return true; }
};

// A home of its own with a project, settings that keep the update check on this machine, and
// the dialog seam scripted: every window of the program can be made in it.
class TWindowHome {
public:
    TWindowHome()
    {
        testHome_.emplace(dir.path(), dir.path() + "/config");
        settings = (dir.path() + "/Mivo.cfg").toStdString();
        QFile file(QString::fromStdString(settings));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Update]\r\nBaseAddress=http://127.0.0.1:9\r\nTimeoutSeconds=1\r\n");
        file.close();
        state.project.FileName = (dir.path() + "/job.mgproj").toStdString();
        state.project.Title = "Job";
        state.project.TempFileOutExt = ".txt";
        SaveProject(state, state.project.FileName);
        links.project = &state.project;
        links.SettingsFile = settings;
        links.TemplatesFolder = (dir.path() + "/Templates/").toStdString();
    }
    ~TWindowHome()
    {
        testHome_.reset();
    }

    // The lines every log view shows: plain, an error and a warning.
    static QStringList LogLines()
    {
        return {"02/01/2027 10:00:00 : Starting Processing: job.mgproj",
                "02/01/2027 10:00:00 : Missing Include [/p/a.txt]!",
                "02/01/2027 10:00:01 : Prompt [Name?] had no answer and was left empty",
                "02/01/2027 10:00:01 : Found [2] files."};
    }

    struct TWindow {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };

    // Each window, made and not yet shown.
    std::vector<TWindow> Windows()
    {
        return {
            {"main_window",
             [this] {
                 auto window = std::make_unique<TfrmMain>(std::vector<std::string>{}, &shell);
                 for (const QString& line : LogLines())
                     window->State().AddLog(line.section(" : ", 1).toStdString());
                 return window;
             }},
            {"properties_dialog",
             [this] { return std::make_unique<TfrmDLGProperties>(state.project.FileName); }},
            {"options_dialog", [this] { return std::make_unique<TfrmDLGOptions>(settings); }},
            {"log_viewer",
             [] {
                 auto viewer = std::make_unique<TfrmDLGLogView>();
                 viewer->SetLines(LogLines());
                 return viewer;
             }},
            {"about_dialog", [this] { return std::make_unique<TfrmDLGAbout>(settings, shell); }},
            {"editor_window", [this] { return std::make_unique<TfrmTextEditor>(links); }},
            {"ask_dialog",
             [] {
                 auto ask = std::make_unique<TfrmAsk>();
                 ask->SetQuestion(QStringLiteral("This will clear the log, are you sure?"));
                 return ask;
             }},
            {"warning_dialog",
             [] {
                 auto warning = std::make_unique<TfrmDLGWarning>();
                 warning->SetWarning(QStringLiteral("Warning!"),
                                     QStringLiteral("Cannot find the file [/p/a.txt]"));
                 return warning;
             }},
            {"mask_dialog", [] { return std::make_unique<TfrmDLGMask>(); }},
            {"tag_names_dialog", [] { return std::make_unique<TfrmDLGTagNames>(); }},
            {"template_dialog", [] { return std::make_unique<TfrmDLGTemplate>(); }},
            {"find_dialog", [] { return std::make_unique<TfrmFind>(); }},
            {"replace_dialog", [] { return std::make_unique<TfrmReplace>(); }},
        };
    }

    QTemporaryDir dir;
    TFakeDialogs dialogs;
    TQuietShell shell;
    std::string settings;
    TProjectState state;
    TEditorLinks links;

private:
    std::optional<TTestHome> testHome_;
};

// Sets the application's style and palette for its lifetime, and puts the old ones back.
class TPaletteScope {
public:
    explicit TPaletteScope(const QPalette& palette) : old_(QApplication::palette())
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(palette);
    }
    ~TPaletteScope() { QApplication::setPalette(old_); }

private:
    QPalette old_;
};

} // namespace mivo::test
