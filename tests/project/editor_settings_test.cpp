// The editor's sections of the settings file: the highlighter per extension and its list.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "project/editor_settings.h"
#include "project/ini_store.h"

namespace mivo {
namespace {

TEST(EditorSettings, HighlighterChoicesSurviveEachOther)
{
    QTemporaryDir dir;
    const std::string settings = (dir.path() + "/Mivo.cfg").toStdString();
    {
        // A list written elsewhere, in another letter case.
        TBigIniFile ini(settings);
        ini.WriteNumberedList(HighlighterExtensionsSection, {".HTML"});
        ini.UpdateFile();
    }
    RecordHighlighter(settings, ".html", 2);
    RecordHighlighter(settings, ".css", 1);
    RecordHighlighter(settings, "", 5);  // a file without an extension records nothing
    RecordHighlighter(settings, ".css", -1);

    struct TCase {
        const char* extension;
        int highlighter;
    };
    for (const TCase& c : {TCase{".html", 2}, TCase{".css", -1}, TCase{"", -1}, TCase{".tex", -1}})
        EXPECT_EQ(ReadHighlighter(settings, c.extension), c.highlighter) << c.extension;
    TBigIniFile ini(settings);
    TStringList extensions;
    ini.ReadNumberedList(HighlighterExtensionsSection, extensions, "");
    EXPECT_EQ(extensions, (TStringList{".HTML", ".css"}));
}

} // namespace
} // namespace mivo
