// ExpandTags: the one place where tag syntax and the order of replacement are defined.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text_helpers.h"
#include "engine/tag_values.h"

namespace mivo {

class TProjectState;
class TRunHost;
struct TFieldScope;

class TTagEngine {
public:
    // `projectFolder` (absolute, ending in "/") is where relative file names of directives and
    // boiler plates resolve: the folder of the project file.
    TTagEngine(TProjectState& state, TRunHost& host, std::string projectFolder);
    ~TTagEngine();
    TTagEngine(const TTagEngine&) = delete;
    TTagEngine& operator=(const TTagEngine&) = delete;

    // Expands one text: property and file tags, notes, custom tags, system/date/time tags and
    // escapes, directives, variables, in that order.
    std::string ExpandTags(std::string_view text, std::string_view sourcePath,
                           std::string_view destPath, std::string_view boilerName);

    // The same expansion of `text`, appended to `out`. A common line (plain tags, see
    // TOnePassExpansion) goes from the text to `out` in one pass, so a run's lines cost no
    // allocation of their own; a text without a "#" is appended as it is. False when the
    // appended text certainly holds no "#", so that another pass would not change it.
    // `clock`: the moment the date and time tags show, read here at the first of them when it
    // holds none yet; the texts of several calls that share it show one moment. Without it each
    // call reads the clock for itself. `newBreaks`, when given, is set when the appended text
    // may hold line breaks that `text` did not.
    bool ExpandTagsInto(std::string_view text, std::string& out, std::string_view sourcePath,
                        std::string_view destPath, std::string_view boilerName,
                        std::optional<TClockTexts>* clock = nullptr, bool* newBreaks = nullptr);
    // The same, in place; a text without a "#" is not touched.
    bool ExpandTagsInPlace(std::string& text, std::string_view sourcePath,
                           std::string_view destPath, std::string_view boilerName,
                           std::optional<TClockTexts>* clock = nullptr);

    const std::string& ProjectFolder() const;

    // The row whose fields #FIELD= gives from now on (a boiler plate's data row), or none.
    void SetFieldScope(TFieldScope* scope);

    // For tests: off, every text with a "#" goes through the steps one after the other, the
    // reference that the one-pass expansion of common lines must match byte for byte.
    static void SetOnePassForTesting(bool enabled);

    // The project file was written through the store: its notes and custom tags are read
    // again by the next expansion that uses them.
    void ProjectFileWritten();
    // Sets a custom tag of the project file (SETTAG; `name` without "#" marks): every later
    // expansion sees it at once, the file at the next SaveTags.
    void SetTag(const std::string& name, const TStringList& lines);
    // Writes the tags SetTag set since the last call into the project file, in one save.
    // Throws TIniIoError; the file then stays as it was.
    void SaveTags();
    // Another program may have changed the project file just now (a RUN has ended): the next
    // expansion that uses the notes or custom tags looks at the file again.
    void ProjectFileMayHaveChanged();

private:
    // The expansion of a text that may hold tags.
    bool Expand(std::string_view text, std::string& out, std::string_view sourcePath,
                std::string_view destPath, std::string_view boilerName,
                std::optional<TClockTexts>* clock, bool& newBreaks);

    struct TImpl;
    TImpl* impl_;
};

} // namespace mivo
