#include <gtest/gtest.h>

#include "base/shell_services.h"

namespace mivo {
namespace {

class TRecordingShell : public TShellServices {
public:
    bool OpenDocument(const std::string& path) override
    {
        calls.push_back("open " + path);
        return true;
    }
    bool RunShellVerb(const std::string& verb, const std::string& file) override
    {
        calls.push_back(verb + " " + file);
        return verb == "print";
    }
    std::vector<std::string> calls;
};

TEST(ShellServices, FreeFunctionsGoThroughTheInstalledServices)
{
    TRecordingShell shell;
    SetShellServices(&shell);
    EXPECT_TRUE(OpenDocument("/tmp/a.html"));
    EXPECT_TRUE(RunShellVerb("print", "/tmp/a.txt"));
    EXPECT_FALSE(RunShellVerb("edit", "/tmp/b.txt"));
    SetShellServices(nullptr);
    EXPECT_EQ(shell.calls,
              (std::vector<std::string>{"open /tmp/a.html", "print /tmp/a.txt", "edit /tmp/b.txt"}));
    EXPECT_NE(&ShellServices(), &shell);
}

TEST(ShellServices, DefaultRefusesWhatItCannotDoWithoutStartingAnything)
{
    SetShellServices(nullptr);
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
        EXPECT_FALSE(RunShellVerb(c.verb, c.file));
    }
    EXPECT_FALSE(OpenDocument(""));
}

} // namespace
} // namespace mivo
