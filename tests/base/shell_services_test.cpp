/*
 * Checks that the launcher answers false to an empty document or file name, and to the verbs
 * properties and runas even when the path given is an ordinary system one.
 */
#include <gtest/gtest.h>

#include "base/shell_services.h"

namespace mivo {
namespace {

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

} // namespace
} // namespace mivo
