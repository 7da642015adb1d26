// A project in a temporary folder (not the current directory: the engine is told where the
// project is), a scripted host, a fixed clock (Tuesday 5 March 2024, 09:07:03) and a tag engine
// over them.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/text_helpers.h"
#include "engine/fake_run_host.h"
#include "engine/tag_engine.h"
#include "project/ini_store.h"
#include "project/project_state.h"
#include "test_files.h"

namespace mivo::test {

class TTagFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.project.FileName = Path("project.mgproj");
        SetClockForTesting([] {
            return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
        });
    }

    void TearDown() override
    {
        SetClockForTesting({});
    }

    std::string Path(const std::string& name) const
    {
        return dir.path().toStdString() + "/" + name;
    }

    void WriteFile(const std::string& name, const std::string& content) const
    {
        WriteText(Path(name), content);
    }

    // Notes and custom tags written through the store, and the engine told so, as SETTAG does.
    void WriteProject(const TStringList& notes,
                      const std::vector<std::pair<std::string, TStringList>>& tags)
    {
        TBigIniFile ini(state.project.FileName);
        ini.WriteNumberedList("Notes", notes);
        TStringList names;
        for (const auto& [name, lines] : tags) {
            names.push_back(name);
            std::string section = name;
            std::erase(section, '#');
            ini.WriteNumberedList("tag_" + section, lines);
        }
        ini.WriteNumberedList("MojoTags", names);
        ini.UpdateFile();
        engine.ProjectFileWritten();
    }

    std::string Expand(const std::string& text, const std::string& source = "",
                       const std::string& dest = "", const std::string& boiler = "")
    {
        return engine.ExpandTags(text, source, dest, boiler);
    }

    // The log's messages, without their date and time.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const std::string& line : state.lbLog.Lines()) {
            const std::size_t at = line.find(" : ");
            messages.push_back(at == std::string::npos ? line : line.substr(at + 3));
        }
        return messages;
    }

    QTemporaryDir dir;
    TProjectState state;
    TFakeRunHost host;
    TTagEngine engine{state, host, dir.path().toStdString() + "/"};
};

} // namespace mivo::test
