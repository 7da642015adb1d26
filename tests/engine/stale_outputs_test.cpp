// Which outputs of earlier runs count as stale: only plain files below the destination that an
// earlier log names as written, this run's log does not, and nobody changed since.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <unistd.h>
#include <vector>

#include "base/date_format.h"
#include "engine/stale_outputs.h"
#include "test_files.h"

namespace mivo {
namespace {

// Three files meet every condition and must come back in the order of their log lines. The other
// log lines each name something that fails a condition.
TEST(StaleOutputsTest, OnlyUnchangedFilesOfEarlierRunsBelowTheDestination)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString() + "/";
    const std::string dest = root + "out/";
    // Taken before the files are written, so a file that is marginally newer than its log line
    // must still count as unchanged.
    const std::string stamp = DateTimeText(QDateTime::currentDateTime());
    const auto line = [&](const std::string& message) { return stamp + " : " + message; };
    for (const char* name : {"gone.html", "copy.png", "plate.html", "kept.html", "edited.html",
                             "other-locale.html"})
        test::WriteText(dest + name, "x");
    test::WriteText(root + "outside.html", "x");
    // The link lies below the destination and its target exists, but it is not a plain file.
    ASSERT_EQ(::symlink((root + "outside.html").c_str(), (dest + "link.html").c_str()), 0);
    {
        // Append mode keeps the content, and setFileTime needs an open file. A time 60 seconds
        // past the log stamp makes the file count as changed since the run.
        QFile edited(QString::fromStdString(dest + "edited.html"));
        ASSERT_TRUE(edited.open(QIODevice::Append));
        ASSERT_TRUE(edited.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                       QFileDevice::FileModificationTime));
    }

    // In the copy line the second bracket names the output, not the first. The path with "../"
    // begins with the destination's text yet resolves outside it, so comparing prefixes alone
    // would let it through. The "Missing Include" line names a file without saying that it was
    // written.
    const TLogLines earlier = TStringList{
        line("Sucessfully processed [" + dest + "gone.html]"),
        line("Copied File [" + root + "src/copy.png] to [" + dest + "copy.png]"),
        line("Processed Boiler Plate...[Page] - [" + dest + "plate.html]"),
        line("Sucessfully processed - [" + dest + "kept.html]"),
        line("Sucessfully processed - [" + dest + "edited.html]"),
        line("Sucessfully processed [" + dest + "missing.html]"),
        line("Sucessfully processed [" + dest + "link.html]"),
        line("Sucessfully processed [" + root + "outside.html]"),
        line("Sucessfully processed [" + dest + "../outside.html]"),
        line("Missing Include [" + dest + "kept.html]!"),
        "Tuesday 15 December 2026 09:07:03 AM : Sucessfully processed [" + dest +
            "other-locale.html]",
    };
    // This run writes kept.html again, which takes it off the list despite the earlier log line.
    const TLogLines now = TStringList{line("Sucessfully processed - [" + dest + "kept.html]")};

    EXPECT_EQ(StaleOutputs({&earlier}, now, dest),
              (std::vector<std::string>{dest + "gone.html", dest + "copy.png", dest + "plate.html"}));
}

} // namespace
} // namespace mivo
