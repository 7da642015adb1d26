/*
 * Checks which requests the desktop launcher turns down and which targets may be passed to the
 * desktop at all. The second check takes a target and a list of allowed folders, and a temporary
 * tree supplies a file inside them, one outside and a link between the two.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/shell_services.h"
#include "test_files.h"

namespace mivo {
namespace {

// Keep to rows that must be refused: an accepted one could start a real program on the machine
// running the test.
TEST(ShellServices, LauncherRefusesWhatItCannotDoWithoutStartingAnything)
{
    TLauncherShellServices launcher;
    struct TCase {
        const char* verb;
        const char* file;
    };
    const TCase refused[] = {
        {"open", ""},
        {"", ""},
        {"properties", "/tmp"},
        {"runas", "/bin/true"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.file);
        EXPECT_FALSE(launcher.RunShellVerb(c.verb, c.file));
    }
    EXPECT_FALSE(launcher.OpenDocument(""));
}

// Web and mail addresses pass by their scheme alone, in either letter case; a path or file address
// passes only when it leads into one of the folders.
TEST(ShellServices, OnlyWebAndMailAddressesAndFilesOfTheProjectMayBeHanded)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string base = tmp.path().toStdString() + "/";
    const std::string project = base + "project/";
    const std::string dest = base + "out/";
    test::WriteText(project + "doc.pdf", "pdf");
    test::WriteText(base + "elsewhere/secret.txt", "secret");
    QDir().mkpath(QString::fromStdString(dest));
    // A link inside the project that leads out of it is judged by where it leads.
    ASSERT_TRUE(QFile::link(QString::fromStdString(base + "elsewhere"),
                            QString::fromStdString(project + "way-out")));
    // Both end in a slash, yet the project folder written without one must still pass, and
    // project-other must not.
    const std::vector<std::string> folders{project, dest};
    struct TCase {
        std::string target;
        bool allowed;
    };
    const TCase cases[] = {
        {"https://example.org/page", true},
        {"HTTP://example.org/", true},
        {"mailto:someone@example.org", true},
        {project + "doc.pdf", true},
        {project.substr(0, project.size() - 1), true},
        {dest + "new/page.html", true},  // not written yet
        {"file://" + project + "doc.pdf", true},
        {"smb://server/share", false},
        {"ssh://host", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"file://" + base + "elsewhere/secret.txt", false},
        {base + "elsewhere/secret.txt", false},
        {project + "../elsewhere/secret.txt", false},
        {project + "way-out/secret.txt", false},
        {base + "project-other/x", false},  // a name that merely starts like the folder
        {"doc.pdf", false},                 // relative: the caller resolves it first
        {"", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(MayHandToDesktop(c.target, folders), c.allowed);
    }
    // The scheme comes back in lower case without its colon. A colon alone does not make one: the
    // blank in "notes 1" rules it out.
    EXPECT_EQ(AddressScheme("Mailto:x"), "mailto");
    EXPECT_EQ(AddressScheme("notes 1:2.txt"), "");
}

} // namespace
} // namespace mivo
