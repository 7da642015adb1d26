/*
 * Both entries build the window on the stack and block in its Exec, so whatever the links point to
 * must outlive that call.
 */
#include "ui/editor/text_editor_entry.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

#include "project/project_state.h"
#include "project/settings.h"
#include "ui/editor/text_editor_window.h"

namespace mivo {

void ExecTextEditor(QWidget* owner, const TEditorLinks& links)
{
    TfrmTextEditor frmTextEditor(links, owner);
    frmTextEditor.Exec();
}

int RunTextEditorAlone(int& argc, char** argv, const std::string& path)
{
    // Declared before the window so that it is destroyed after it; stays empty when an application
    // object already exists.
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance())
        app = std::make_unique<QApplication>(argc, argv);

    TProjectState state;
    FixFolders(state);
    TEditorLinks links;
    // A pointer into the local state, which is therefore declared ahead of the window.
    links.project = &state.project;
    links.SettingsFile = state.SettingsFile;
    links.TemplatesFolder = state.TemplatesFolder;

    TfrmTextEditor frmTextEditor(links);
    frmTextEditor.LoadFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    frmTextEditor.Exec();
    return 0;
}

} // namespace mivo
