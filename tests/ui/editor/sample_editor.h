// The screenshot tools' common start: the sample project loaded with a settings file of its
// own, and its index template open in the editor with HTML highlighting.
#pragma once

#include <QFileInfo>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/editor/text_editor_window.h"
#include "editor_fixture.h"

namespace mivo::test {

struct TSampleEditor {
    TRecordingDialogs dialogs;
    QTemporaryDir home;
    TProjectState state;
    TEditorLinks links;
    std::unique_ptr<TfrmTextEditor> window;

    QString SourceDir() const { return QString::fromStdString(state.project.SourceDir); }

    // Loads the sample and shows the editor, `size` big when given. Fails the calling test
    // (use with ASSERT_NO_FATAL_FAILURE) when the project does not load or the window is not
    // shown.
    void Open(QSize size = {})
    {
        const QString sample =
            QStringLiteral(MIVO_TEST_DATA "/../examples/website/website.mgproj");
        state.SettingsFile = (home.path() + "/Mivo.cfg").toStdString();
        ASSERT_TRUE(LoadProject(state, QFileInfo(sample).absoluteFilePath().toStdString()));
        links.project = &state.project;
        links.SettingsFile = state.SettingsFile;
        window = std::make_unique<TfrmTextEditor>(links);
        window->LoadFile(SourceDir() + "index.mgTemplate");
        window->findChild<QAction*>("actHighHTML")->trigger();
        if (size.isValid())
            window->resize(size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

} // namespace mivo::test
