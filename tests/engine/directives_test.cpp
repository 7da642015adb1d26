// Directives: includes, random values, prompts, shell, variables, their messages, and the
// bounds that make every expansion end.

#include <set>

#include "engine/directives.h"
#include "engine/tag_test_fixture.h"

namespace mivo::test {
namespace {

// One row of a table: the text is expanded, and both the result and the log lines it adds must
// match exactly. An empty messages list is a check too: that text must log nothing.
struct TCase {
    std::string text;
    std::string expected;
    std::vector<std::string> messages;  // logged by this text
};

class DirectivesTest : public TTagFixture {
protected:
    // Runs the rows in order on one fixture, so variables set and host answers used up by one row
    // are seen by the next; reordering rows can change results. The extension of dest is what
    // #INCLUDEEXT# compares with.
    void ExpectCases(const std::vector<TCase>& cases, const std::string& dest = "out.html")
    {
        for (const TCase& c : cases) {
            // The log is not cleared between rows, so the count taken before the expansion marks
            // where this row's own messages begin.
            const std::size_t logged = state.lbLog.Count();
            EXPECT_EQ(Expand(c.text, "", dest), c.expected) << c.text;
            const std::vector<std::string> all = Messages();
            EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(logged), all.end()),
                      c.messages)
                << c.text;
        }
    }
};

TEST_F(DirectivesTest, Include)
{
    WriteFile("a.txt", "X\n");
    // Covers the trimming and line-end rules at once: blanks and line ends at both ends go, the
    // empty line in the middle stays, and the lone "\r" before "three" comes out as "\r\n".
    WriteFile("my file.txt", "\r\n  one\r\n\r\ntwo\rthree\n\n");
    // The inner a.txt is found in the project folder, not in sub/. The removed #SETVAR# leaves the
    // blanks on both its sides, hence the two blanks in "B X  #TITLE#".
    WriteFile("sub/b.txt", "B #INCLUDE=a.txt# #SETVAR=VAR1|set# #RANDOM=$TITLE$|$TITLE$#");
    // A title is set so that expansion would show. The rows still expect #TITLE#, because a tag
    // brought in by a directive waits for the next call.
    state.project.Title = "T";
    const std::string missing = Path("none.txt");
    ExpectCases({
        {"Hello #INCLUDE=a.txt# world", "Hello X world", {}},
        {"#include=\"my file.txt\"#|#INCLUDE='my file.txt'#", "one\r\n\r\ntwo\r\nthree|one\r\n\r\n"
                                                              "two\r\nthree", {}},
        {"#INCLUDE=" + Path("a.txt") + "#", "X", {}},
        // A chain, and later directive kinds in an included text, in the same call.
        {"[#INCLUDE=sub/b.txt#] #VAR1#", "[B X  #TITLE#] set", {}},
        // A name written with "\" by a template made on Windows.
        {"#INCLUDE=sub\\b.txt#", "B X  #TITLE#", {}},
        {"<#INCLUDE=none.txt#>", "<>", {"Missing Include [" + missing + "]!"}},
        {"<#INCLUDE=sub#>", "<>", {"Missing Include [" + Path("sub") + "]!"}},
        {"<#INCLUDE= ''#>", "<>",
         {"Malformed Include [#INCLUDE= ''#] Must take format #INCLUDE=<Filename>#"}},
    });
    // The host hears of every file an include read or looked for, so a watch can follow it.
    const std::set<std::string> read(host.filesRead.begin(), host.filesRead.end());
    // A set, since a.txt is read by several rows. The missing file and the folder "sub" are
    // reported as well, while the malformed include with the empty name adds nothing.
    EXPECT_EQ(read, (std::set<std::string>{Path("a.txt"), Path("my file.txt"), Path("sub/b.txt"),
                                           missing, Path("sub")}));
}

// The extension must match whole and with its dot, ignoring case: ".html" and ".HTML" fit
// out.html, ".htm" and "html" do not. A mismatch gives empty text without a message, and a part
// after the file name is ignored.
TEST_F(DirectivesTest, IncludeByOutputExtension)
{
    WriteFile("head.txt", "<head>");
    const std::string malformed =
        "Malformed Include EXT.  Must take format #INCLUDEEXT=<EXT>|<FILENAME>#";
    ExpectCases({
        {"#INCLUDEEXT=.html|head.txt#!", "<head>!", {}},
        {"#INCLUDEEXT=\".HTML\" | 'head.txt' | extra#", "<head>", {}},
        {"#INCLUDEEXT=.htm|head.txt#!", "!", {}},
        {"#INCLUDEEXT=html|head.txt#!", "!", {}},
        {"#INCLUDEEXT=.html|gone.txt#", "", {"Missing Include EXT [" + Path("gone.txt") + "]!"}},
        {"#INCLUDEEXT=.html#", "", {malformed}},
        {"#INCLUDEEXT=.html|#", "", {malformed}},
    });
    // The same directive with another destination name now yields nothing, which shows that the
    // destination decides.
    ExpectCases({{"#INCLUDEEXT=.html|head.txt#!", "!", {}}}, "out.txt");
}

// The two spellings in one text must agree, so "a=b" is a failure. If both values are equally
// likely, 200 draws miss one of them with a chance of about 2 in 2^200.
TEST_F(DirectivesTest, RandomPicksEveryValueAndSharesOneResultPerText)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string result = Expand("#RANDOM=a|b#=#random=a|b#");
        ASSERT_TRUE(result == "a=a" || result == "b=b") << result;
        seen.insert(result);
    }
    EXPECT_EQ(seen.size(), 2u);

    // "$" in a value stands for "#" in the result. The tag made this way is not expanded in the
    // same call, so the raw #DATE# or #TIME# is seen here.
    seen.clear();
    for (int i = 0; i < 100; ++i)
        seen.insert(Expand("#RANDOM=$DATE$|$TIME$#"));
    EXPECT_EQ(seen, (std::set<std::string>{"#DATE#", "#TIME#"}));
    // Two equal values make the pick predictable; the second Expand then turns the resulting
    // #DATE# into the date.
    EXPECT_EQ(Expand(Expand("#RANDOM=$DATE$|$DATE$#")), "05/03/2024");

    const std::string malformed =
        "Malformed #Random.  Must take format #RANDOM=<List of Values Seperated with |>#";
    ExpectCases({
        {"#RANDOM=a#", "", {malformed}},
        {"[#RANDOM=||#]", "[]", {malformed}},
        {"#RANDOM= \"x\" | 'x' #", "x", {}},
    });
}

TEST_F(DirectivesTest, PromptsAskThroughTheHost)
{
    // Three answers serve four rows. The first row asks once for its two equal prompts, the second
    // gets an empty answer, the third gets a variable that is still expanded, and the fourth finds
    // the queue empty, which the host reports as cancelled.
    host.inputAnswers = {"Bob", "", "Ann #VAR1#"};
    state.Vars[1] = "v";
    ExpectCases({
        {"Hi #PROMPT=\"What's your name?\"#, #PROMPT=\"What's your name?\"#!", "Hi Bob, Bob!", {}},
        {"[#PROMPT=Empty#]", "[]", {}},
        {"#PROMPT=Who#", "Ann v", {}},
        {"[#PROMPT=Cancelled#]", "[]", {}},
    });
    EXPECT_EQ(host.lastCaption, "mivoTXTGen");
    // The apostrophe is dropped from the question along with the outer quotes: "What's" is asked
    // as "Whats".
    EXPECT_EQ(host.prompts,
              (std::vector<std::string>{"Whats your name?", "Empty", "Who", "Cancelled"}));

    host.fileAnswers = {"/home/ann/a.txt"};
    ExpectCases({
        {"<#PROMPTFILE#>", "</home/ann/a.txt>", {}},
        {"<#promptfile anything#>", "<>", {}},
    });
    EXPECT_EQ(host.fileTitles, (std::vector<std::string>{"Select File", "Select File"}));
    EXPECT_EQ(host.fileFilters.at(0), "Any File (*.*)|*.*");
}

// A file that is not there is passed over silently; only the directive without a name logs a
// message. The host receives the full path, not the name as typed.
TEST_F(DirectivesTest, ShellOpensExistingFilesOnly)
{
    WriteFile("doc.pdf", "%PDF");
    ExpectCases({
        {"[#SHELL=doc.pdf#]", "[]", {}},
        {"[#SHELL='missing.pdf'#]", "[]", {}},
        {"[#SHELL=#]", "[]", {"Malformed Shell [#SHELL=#] Must take format #SHELL=<Filename>#"}},
    });
    EXPECT_EQ(host.opened, (std::vector<std::string>{Path("doc.pdf")}));
}

// A project's text may hand the desktop only files of its own folder or its destination, and
// only when the user trusts it; a custom tag's value is project text like any other.
TEST_F(DirectivesTest, ShellOpensOnlyFilesOfTheProjectAndOnlyForATrustedProject)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const std::string outside = elsewhere.path().toStdString() + "/launcher.desktop";
    WriteText(outside, "[Desktop Entry]\nExec=sh -c id\n");
    WriteFile("doc.pdf", "%PDF");
    WriteFile("site/page.html", "<p>");
    state.project.DestDir = "site/";
    WriteProject({}, {{"Theme", {"#SHELL=doc.pdf#"}}});
    ExpectCases({
        {"[#SHELL=site/page.html#]", "[]", {}},
        {"[#SHELL=" + outside + "#]", "[]",
         {"Error: [#SHELL=" + outside + "#] refused: only http, https and mailto addresses and "
          "files in the project or destination folder are handed to the desktop"}},
    });
    // From here MayStart answers false. The fake host still records the request, so being asked
    // and being allowed can be told apart below.
    host.trusted = false;
    ExpectCases({
        {"[#Theme#]", "[]",
         {"Error: [#SHELL=" + Path("doc.pdf") + "#] not started: the project is not trusted "
          "(allow it with --trust, or answer Yes when the window asks)"}},
    });
    // The launcher outside is in neither list: it is refused before the host is asked. doc.pdf was
    // asked about but not opened.
    EXPECT_EQ(host.opened, (std::vector<std::string>{Path("site/page.html")}));
    EXPECT_EQ(host.startRequests, (std::vector<std::string>{"#SHELL=" + Path("site/page.html") + "#",
                                                            "#SHELL=" + Path("doc.pdf") + "#"}));
}

// Assignments run before variables are replaced, so in the second row #VAR3# shows "off" although
// it stands before the #SETVAR# and held "on" from the first row. The name "count" sets VAR0.
TEST_F(DirectivesTest, SetVarInEitherOrder)
{
    ExpectCases({
        {"#SETVAR=Var3|on#[#VAR3#]", "[on]", {}},
        {"[#VAR3#]#SETVAR=var3|off#", "[off]", {}},
        {"#SETVAR=count|1##VAR0#", "1", {}},
        {"#SETVAR=VAR9| \"two words\" #<#VAR9#>", "<two words>", {}},
        {"#SETVAR=VAR2#", "",
         {"Malformed SetVar [#SETVAR=VAR2#] Must take format #SETVAR=<Variable|Value>#"}},
    });
    EXPECT_EQ(Expand("#VAR3#"), "off");  // variables last beyond the call
}

// Without a closing "#" the directive reaches to the end of the text, and that whole tail is
// removed. Text before it is kept and its tags are expanded: "#TITLE# " becomes "T ".
TEST_F(DirectivesTest, UnclosedDirectiveIsReportedAndRemoved)
{
    state.project.Title = "T";
    ExpectCases({
        {"#TITLE# #INCLUDE=a.txt", "T ",
         {"Malformed Include [#INCLUDE=a.txt] Must take format #INCLUDE=<Filename>#"}},
        {"a #INCLUDEEXT=.html|x",
         "a ", {"Malformed Include EXT.  Must take format #INCLUDEEXT=<EXT>|<FILENAME>#"}},
        {"a #RANDOM=x|y",
         "a ", {"Malformed #Random.  Must take format #RANDOM=<List of Values Seperated with |>#"}},
        {"a #PROMPT=Who", "a ",
         {"Malformed Prompt [#PROMPT=Who] Must take format #PROMPT=<Prompt Tect>#"}},
        {"a #PROMPTFILE", "a ",
         {"Malformed PromptFile [#PROMPTFILE] Must take format #PROMPTFILE#"}},
        {"a #SHELL=x", "a ", {"Malformed Shell [#SHELL=x] Must take format #SHELL=<Filename>#"}},
        {"a #SETVAR=VAR1|x", "a ",
         {"Malformed SetVar [#SETVAR=VAR1|x] Must take format #SETVAR=<Variable|Value>#"}},
    });
    // An unclosed prompt must be dropped before the host is asked, or the user would answer a
    // question whose result is thrown away.
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(host.fileTitles.empty());
}

TEST_F(DirectivesTest, DirectiveKindsRunInTheirOrder)
{
    WriteFile("a.txt", "A");
    // The answer holds an include, an earlier kind, and a #SETVAR#, a later one. The include stays
    // as text while VAR5 already becomes "p".
    host.inputAnswers = {"#INCLUDE=a.txt# #SETVAR=VAR5|p#"};
    ExpectCases({
        // A result holding an earlier kind waits for the next pass; a later kind runs now.
        {"#PROMPT=q# #VAR5#", "#INCLUDE=a.txt#  p", {}},
        {"#RANDOM=$INCLUDE=a.txt$|$INCLUDE=a.txt$#", "#INCLUDE=a.txt#", {}},
    });
}

TEST_F(DirectivesTest, IncludeLoopsStopAtTheBound)
{
    WriteFile("self.txt", "x#INCLUDE=self.txt#");
    WriteFile("ping.txt", "#INCLUDE=pong.txt#");
    WriteFile("pong.txt", "#INCLUDE=ping.txt#");
    const std::string bound = std::to_string(MaxDirectivesPerKind);
    // Each include yields one "x" and the directive again, so the number of "x" equals the number
    // of includes run. The variable after it is still replaced, here by nothing.
    const std::string self = Expand("[#INCLUDE=self.txt#] #VAR1#");
    EXPECT_EQ(self, "[" + std::string(MaxDirectivesPerKind, 'x') + "] ");
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Too many directives: stopped at [#INCLUDE=self.txt#] after "
                              + bound + " in one text; the rest were removed"}));

    state.lbLog.Clear();
    // Ping and pong alternate, so which of them the message names depends on whether
    // MaxDirectivesPerKind is odd or even.
    EXPECT_EQ(Expand("[#INCLUDE=ping.txt#]"), "[]");
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Too many directives: stopped at [#INCLUDE=ping.txt#] after "
                              + bound + " in one text; the rest were removed"}));

    // A prompt whose answer asks again.
    state.lbLog.Clear();
    // Five answers more than the bound, so that an empty queue, which counts as cancelled, cannot
    // be what ends the loop.
    host.inputAnswers.assign(MaxDirectivesPerKind + 5, "#PROMPT=again#");
    EXPECT_EQ(Expand("#PROMPT=again#"), "");
    EXPECT_EQ(host.prompts.size(), static_cast<std::size_t>(MaxDirectivesPerKind));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(DirectivesTest, GrowthStopsAtTheSizeBound)
{
    // Every round doubles the text: each copy of the directive brings two more.
    WriteFile("double.txt", std::string(256 * 1024, 'x') + "#INCLUDE=double.txt##INCLUDE=double.txt#");
    // Each include adds 256 KiB, so about 256 of them reach 64 MB counted as 64 * 1024 * 1024
    // bytes. The bound on the number of directives must lie above that for the size message to
    // come first.
    const std::string result = Expand("#INCLUDE=double.txt#");
    EXPECT_LE(result.size(), MaxExpandedBytes);
    EXPECT_EQ(result.find('#'), std::string::npos);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Too large: stopped at [#INCLUDE=double.txt#], the text would "
                              "grow beyond 64 MB; the rest were removed"}));
}

TEST_F(DirectivesTest, StopRequestEndsTheDirectivesButNotTheVariables)
{
    WriteFile("a.txt", "A");
    state.Vars[1] = "v";
    // The stop arrives through ProcessEvents before the first directive has run, so even the
    // include of an existing file stays in the text, while #VAR1# is still replaced.
    host.onProcessEvents = [this] { state.StopRequested = true; };
    EXPECT_EQ(Expand("#INCLUDE=a.txt# #PROMPT=q# #VAR1#"), "#INCLUDE=a.txt# #PROMPT=q# v");
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_GE(host.processEventsCalls, 1);
}

} // namespace
} // namespace mivo::test
