// The catalogue of the run's messages: every entry finds itself, with the kind it is counted
// under, and the texts stored logs hold keep their spelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/log_kind.h"
#include "project/log_messages.h"

namespace mivo {
namespace {

TEST(LogMessagesTest, EveryMessageIsFoundAsItselfAndCountedByItsKind)
{
    std::size_t index = 0;
    for (const TMessageEntry& entry : MessageCatalogue()) {
        SCOPED_TRACE(std::string(entry.text));
        // Ids must run 0, 1, 2 and so on in catalogue order, so an entry added in the middle of
        // only one of the two fails here.
        EXPECT_EQ(static_cast<std::size_t>(entry.id), index++) << "in the order of TMessage";
        // Fields are "{name}", never nested or left open.
        std::vector<std::string> fields;
        // An opening brace adds one and a closing brace takes one away. "{a{" reaches 2 and a
        // stray "}" reaches -1, and both stop the test at that character.
        int depth = 0;
        for (char c : entry.text) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            ASSERT_TRUE(depth == 0 || depth == 1);
            if (c == '{')
                fields.push_back("f" + std::to_string(fields.size() + 1));
        }
        EXPECT_EQ(depth, 0);
        // MessageText is given four fields, so places the entry does not use are passed as empty
        // text. An entry with two fields gets "f1", "f2", "" and "".
        const std::string text = MessageText(
            entry.id, {fields.size() > 0 ? fields[0] : "", fields.size() > 1 ? fields[1] : "",
                       fields.size() > 2 ? fields[2] : "", fields.size() > 3 ? fields[3] : ""});
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        const TMessageEntry* found = FindMessage(text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(found->id, entry.id) << text;
        const TLogKind kind = LogLineKind("15/12/2026 09:07:03 : " + text);
        // Only errors and warnings have a log kind of their own here; an entry of any other
        // message kind must be read back as Other.
        EXPECT_EQ(kind, entry.kind == TMessageKind::Error     ? TLogKind::Error
                        : entry.kind == TMessageKind::Warning ? TLogKind::Warning
                                                              : TLogKind::Other)
            << text;
    }
}

TEST(LogMessagesTest, TextsKeepTheirSpelling)
{
    // Odd spellings in the expected texts are deliberate data: correcting one here or in the
    // catalogue breaks the match with logs already stored.
    const struct {
        TMessage id;
        std::vector<std::string> fields;
        std::string text;
    } cases[] = {
        {TMessage::ProcessedNew, {"/o/a.txt"}, "Sucessfully processed [/o/a.txt]"},
        {TMessage::ExecutionInterrupted, {}, "Execution Interupted!"},
        {TMessage::SkippedBanned, {"/s/a.mginc"},
         "Skipped [/s/a.mginc] - File is of type that is banned from norrmal processing!"},
        {TMessage::MalformedRandom, {},
         "Malformed #Random.  Must take format #RANDOM=<List of Values Seperated with |>#"},
        {TMessage::MalformedPrompt, {"#PROMPT#"},
         "Malformed Prompt [#PROMPT#] Must take format #PROMPT=<Prompt Tect>#"},
        {TMessage::PromptNotAnswered, {"Name?", "Name?"},
         "Prompt [Name?] had no answer and was left empty (give one with --answer "
         "\"Name?=VALUE\")"},
        {TMessage::ExecutionFinished, {"00:00:01.00", "3", "/o/", "1"},
         "Execution finished in 00:00:01.00.  [3] files processed to [/o/], [1] unchanged"},
    };
    for (const auto& c : cases) {
        // The views point into the strings of c.fields, which live as long as the table. Resizing
        // to four adds empty views, so views[0] to views[3] exist even for a case with no fields.
        std::vector<std::string_view> views(c.fields.begin(), c.fields.end());
        views.resize(4);
        EXPECT_EQ(MessageText(c.id, {views[0], views[1], views[2], views[3]}), c.text);
    }
}

} // namespace
} // namespace mivo
