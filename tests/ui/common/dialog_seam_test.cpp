// The seam's own pieces: the filter translation and putting the desktop dialogs back.
#include <gtest/gtest.h>

#include "ui/fake_dialogs.h"
#include "ui/common/dialog_seam.h"

namespace mivo {
namespace {

// Checks the translation of pipe-separated filters into Qt's form, and then the rule for which
// dialogs are in use: a fake takes over when it is created and gives way when it is destroyed.
TEST(QtFilterTest, TurnsPipeFiltersIntoQtFilters)
{
    // "*.*" becomes "*", because Qt would otherwise match only names with a dot. Semicolons turn
    // into blanks and one at the end is dropped, a name without patterns is left out, and a filter
    // already in Qt's form passes unchanged.
    struct Case {
        QString pipe;
        QString qt;
    } cases[] = {
        {"Log Files|*.log", "Log Files (*.log)"},
        {"Any File|*.*", "Any File (*)"},
        {"mivoTextGen Template File|*.mgTemplate;*.mgInc|Any File|*.*",
         "mivoTextGen Template File (*.mgTemplate *.mgInc);;Any File (*)"},
        {"Projects|*.mgproj; *.mgDOT;", "Projects (*.mgproj *.mgDOT)"},
        {"", ""},
        {"Projects (*.mgproj);;Any File (*)", "Projects (*.mgproj);;Any File (*)"},
        {"Dangling|*.txt|Name without patterns", "Dangling (*.txt)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFilter(c.pipe), c.qt) << c.pipe.toStdString();
}

TEST(DialogSeamTest, AFakeIsUsedWhileItLivesAndTheDesktopDialogsComeBack)
{
    // Taken before the fake exists, to compare with after its scope ends.
    TDialogSeam* desktop = &Dialogs();
    {
        test::TFakeDialogs fake;
        EXPECT_EQ(&Dialogs(), &fake);
        fake.inputAnswers.push_back(QStringLiteral("typed"));
        QString value = QStringLiteral("default");
        EXPECT_TRUE(Dialogs().InputBox(nullptr, "Caption", "Prompt", value));
        EXPECT_EQ(value, "typed");
        value = QStringLiteral("default");
        EXPECT_FALSE(Dialogs().InputBox(nullptr, "Caption", "Prompt", value));  // exhausted
        // With no answer left the box counts as cancelled, and the caller's value stays untouched.
        EXPECT_EQ(value, "default");
        ASSERT_EQ(fake.CallsOf("InputBox").size(), 2u);
        // For an input box the recorded dir holds the text it was opened with.
        EXPECT_EQ(fake.CallsOf("InputBox")[1].dir, "default");
    }
    EXPECT_EQ(&Dialogs(), desktop);
    // Null selects the desktop dialogs; it does not leave the program without any.
    SetDialogs(nullptr);
    EXPECT_EQ(&Dialogs(), desktop);
}

} // namespace
} // namespace mivo
