/*
 * Makes log messages from a fixed table of texts, and finds the table entry that a finished
 * message belongs to. MessageText picks an entry by its id and puts the given values in place of
 * the braced fields. For the way back, the texts are cut into their literal pieces and indexed by
 * first byte, and FindMessage tries the candidates for a message in table order until one matches.
 * A pattern's position ties these steps together: it must mean the same entry in the tables, the
 * pattern list and the index. The derived lists are built at first use and stay unchanged.
 */
#include "project/log_messages.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

namespace mivo {

namespace {

using enum TMessageKind;
using M = TMessage;

// MessageText uses the value of a TMessage as an index into this table, so entries must stand in
// the order of the enum. The order also decides which entry wins when several fit: a line would
// run shell verb "open" on [a.txt] also fits "would run {program} {parameters}", and "Error: File
// Not Found (x)" also fits AnyError. Narrower texts therefore stand before wider ones, and the
// three that go by their start alone come last.
constexpr TMessageEntry kCatalogue[] = {
    {M::StartingProcessing, "Starting Processing: {time}", Routine},
    {M::MakingFileList, "Making File List...", Routine},
    {M::FoundSetupFile, "Found Setup File - Processing...", Routine},
    {M::DeletingSetupFile, "Deleting Setup File from processing list!", Routine},
    {M::ProcessingBoilerPlate, "Processing Boiler Plate [{file}]", Routine},
    {M::ProcessedBoilerPlate, "Processed Boiler Plate [{file}]", Routine},
    {M::ProcessedPlate, "Processed Boiler Plate...[{plate}] - [{output}]", Routine},
    {M::FoundFiles, "Found [{count}] files.", Routine},
    {M::ProcessingFile, "Processing ... {file} [{number} of {count}] files.", Routine},
    {M::Pass, "Pass [{pass}] For File [{file}]", Routine},
    {M::ProcessedNew, "Sucessfully processed [{output}]", Routine},
    {M::ProcessedReplaced, "Sucessfully processed - [{output}]", Routine},
    {M::SkippedByOptions, "Skipped due to options - [{output}]", Routine},
    {M::SkippedPlateByOptions, "Skipped due to options - {output}", Routine},
    {M::MakingCopyList, "Making Copy Only File List...", Routine},
    {M::CopiedFile, "Copied File [{source}] to [{target}]", Routine},
    {M::FinishedProcessing, "Finished Processing: {time}", Routine},
    {M::WouldRunShellVerb, "would run shell verb \"{verb}\" on [{file}]", Routine},
    {M::WouldRun, "would run {program} {parameters}", Routine},
    {M::WouldOpen, "would open [{path}]", Routine},
    {M::SkippedBanned,
     "Skipped [{file}] - File is of type that is banned from norrmal processing!", Routine},
    {M::ExecutionFinished,
     "Execution finished in {time}.  [{count}] files processed to [{folder}], [{unchanged}] "
     "unchanged",
     Information},
    {M::FilenamesRelative,
     "Filenames are either relative to the project file, or absolutely set files.", Information},
    {M::FileInterrupted, "Interupted - [{output}] not written", Information},
    {M::RemovedStaleOutput, "Removed stale output [{path}]", Information},
    {M::PreviewDataRow, "Row 1 of {count} of data file [{path}]", Information},
    {M::ExecutionEnded, "Execution ended with an error - {reason}", Error},
    {M::ExecutionInterrupted, "Execution Interupted!", Error},
    {M::FailedToCopy, "Failed to Copy File [{source}] to [{target}]", Error},
    {M::MissingInclude, "Missing Include [{path}]!", Error},
    {M::MissingIncludeExt, "Missing Include EXT [{path}]!", Error},
    {M::MalformedInclude, "Malformed Include [{directive}] Must take format #INCLUDE=<Filename>#",
     Error},
    {M::MalformedIncludeExt,
     "Malformed Include EXT.  Must take format #INCLUDEEXT=<EXT>|<FILENAME>#", Error},
    {M::MalformedRandom,
     "Malformed #Random.  Must take format #RANDOM=<List of Values Seperated with |>#", Error},
    {M::MalformedPrompt, "Malformed Prompt [{directive}] Must take format #PROMPT=<Prompt Tect>#",
     Error},
    {M::MalformedPromptFile, "Malformed PromptFile [{directive}] Must take format #PROMPTFILE#",
     Error},
    {M::MalformedShell, "Malformed Shell [{directive}] Must take format #SHELL=<Filename>#",
     Error},
    {M::MalformedField, "Malformed Field [{directive}] Must take format #FIELD=<Column Name>#",
     Error},
    {M::MalformedEachRow,
     "Malformed EachRow [{directive}] Must take format "
     "#EACHROW=<Data File>|<Text with $FIELD=<Column Name>$>#",
     Error},
    {M::MalformedSetVar,
     "Malformed SetVar [{directive}] Must take format #SETVAR=<Variable|Value>#", Error},
    {M::TooManyDirectives,
     "Too many directives: stopped at [{directive}] after {count} in one text; the rest were "
     "removed",
     Error},
    {M::TooLarge,
     "Too large: stopped at [{directive}], the text would grow beyond {megabytes} MB; the rest "
     "were removed",
     Error},
    {M::MalformedShellCommand,
     "Error: Malformed Shell command, must take the format Shell=<Verb>|Filename", Error},
    {M::MalformedSetTag,
     "Error: Malformed SetTag Command, must take the format SetTag=<Tag Name>|<Tag Value>.  Do "
     "not use #'s in the tag name!",
     Error},
    {M::MalformedRunCommand,
     "Error: Malformed Run Command, must take the format Run=<EXE File>|<Parameters>", Error},
    {M::ProgramTimedOut,
     "Error: External program ({program}) did not end within {seconds} seconds and was "
     "stopped.",
     Error},
    {M::ProgramStopped, "Error: External program ({program}) was stopped on request.", Error},
    {M::ProgramFailed, "Error: Error running external program!", Error},
    {M::ProgramNotFound, "Error: File Not Found ({program})", Error},
    {M::RefusedTarget,
     "Error: [{command}] refused: only http, https and mailto addresses and files in the "
     "project or destination folder are handed to the desktop",
     Error},
    {M::Untrusted,
     "Error: [{command}] not started: the project is not trusted (allow it with --trust, or "
     "answer Yes when the window asks)",
     Error},
    {M::CouldNotRemoveStale, "Error: Could not remove stale output [{path}]: {reason}", Error},
    {M::OutputCorrupt, "Output File is corrupt or not properly set in boiler plate [{file}]",
     Error},
    {M::TemplateMissing, "Template File [{path}] - Missing!", Error},
    {M::OutputOutside,
     "Output File [{output}] lies outside the destination directory [{folder}] - nothing "
     "written for boiler plate [{plate}]",
     Error},
    {M::OutputHoldsNul,
     "Output File [{output}] holds a NUL byte - nothing written for boiler plate [{plate}]",
     Error},
    {M::OutputWouldReplaceSource,
     "Output File [{output}] would replace the file it was read from - nothing written for "
     "boiler plate [{plate}]",
     Error},
    {M::SkippedOutside, "Skipped [{output}] - lies outside the destination directory [{folder}]",
     Error},
    {M::SkippedWouldReplaceSource, "Skipped [{file}] - would replace the file it was read from",
     Error},
    {M::SkippedPathTooLong,
     "Skipped [{file}] - its path is longer than the system allows (File name too long)", Error},
    {M::DataFileKind, "Data file [{path}] - not a .csv, .tsv or .json file", Error},
    {M::DataFileMissing, "Data file [{path}] - Missing! ({reason})", Error},
    {M::DataFileUnreadable, "Data file [{path}] cannot be read: {where}", Error},
    {M::DataFileNoRows, "Data file [{path}] has no rows: the plate writes nothing", Error},
    {M::DataNothingWritten, "{problem} - nothing written for boiler plate [{plate}]", Error},
    {M::FieldOutsideRow, "Warning: [{directive}] stands outside a row of data and gives nothing",
     Warning},
    {M::NoSuchField, "Warning: no field [{name}] in data file [{path}]; it gives nothing",
     Warning},
    {M::PromptNotAnswered,
     "Prompt [{prompt}] had no answer and was left empty (give one with --answer "
     "\"{prompt}=VALUE\")",
     Warning},
    {M::FilePromptNotAnswered,
     "File prompt [{title}] had no answer and was left empty (give one with --answer "
     "\"PROMPTFILE=PATH\")",
     Warning},
    {M::AnyError, "Error: {text}", Error},
    {M::AnyWarning, "Warning: {text}", Warning},
    {M::AnyMalformed, "Malformed {text}", Error},
};

// Shorter forms that logs written by earlier versions hold, and lines of other writers that
// begin like a message: each counts as the message it names. Matched after the catalogue.
constexpr TMessageEntry kEarlierForms[] = {
    {M::MissingInclude, "Missing Include [{text}", Error},
    {M::MissingIncludeExt, "Missing Include EXT [{text}", Error},
    {M::FailedToCopy, "Failed to Copy File [{text}", Error},
    {M::ExecutionEnded, "Execution ended with an error{text}", Error},
    {M::OutputCorrupt, "Output File is corrupt or not properly set{text}", Error},
    {M::TooManyDirectives, "Too many directives: stopped at [{text}", Error},
    {M::TooLarge, "Too large: stopped at [{text}", Error},
    {M::DataFileUnreadable, "Data file [{text}", Error},
    {M::OutputOutside, "Output File [{output}lies outside the destination directory [{text}",
     Error},
    {M::SkippedOutside, "Skipped [{output}lies outside the destination directory [{text}", Error},
    {M::OutputWouldReplaceSource,
     "Output File [{output}] would replace the file it was read from - nothing written for "
     "boiler plate [{text}",
     Error},
    {M::OutputHoldsNul,
     "Output File [{output}] holds a NUL byte - nothing written for boiler plate [{text}", Error},
    {M::SkippedWouldReplaceSource, "Skipped [{file}] - would replace the file it was read from{text}",
     Error},
    {M::SkippedPathTooLong,
     "Skipped [{file}] - its path is longer than the system allows (File name too long){text}",
     Error},
    {M::PromptNotAnswered, "Prompt [{prompt}] had no answer and was left empty{text}", Warning},
    {M::FilePromptNotAnswered, "File prompt [{title}] had no answer and was left empty{text}",
     Warning},
    {M::ProcessingBoilerPlate, "Processing Boiler Plate [{text}", Routine},
    {M::ProcessedBoilerPlate, "Processed Boiler Plate [{text}", Routine},
    {M::ProcessedPlate, "Processed Boiler Plate...[{text}", Routine},
    {M::FoundFiles, "Found [{text}", Routine},
    {M::ProcessingFile, "Processing ... {text}", Routine},
    {M::Pass, "Pass [{text}", Routine},
    {M::ProcessedNew, "Sucessfully processed {text}", Routine},
    {M::CopiedFile, "Copied File [{text}", Routine},
    {M::WouldRun, "would run {text}", Routine},
    {M::WouldOpen, "would open [{text}", Routine},
};

// A text as the literal pieces between its fields: a message of it starts with the first
// piece, ends with the last and holds the others in order between.
struct TPattern {
    // Views into the string literals of the tables, which live as long as the program, so nothing
    // is copied.
    std::vector<std::string_view> pieces;
    // True when a field closes the text: whatever follows the last piece then belongs to that
    // field, and the end of the message is not checked.
    bool endsWithField = false;
};

// Cuts a text at its fields; the names between the braces are dropped. "Pass [{pass}] For File
// [{file}]" gives the pieces "Pass [", "] For File [" and "]" with endsWithField false, while
// "Malformed {text}" gives the single piece "Malformed " with endsWithField true.
TPattern PatternOf(std::string_view text)
{
    TPattern pattern;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find('{', from);
        if (open == std::string_view::npos)
            break;
        // A text that begins with a field gets an empty first piece, as "{problem} - nothing
        // written ..." does. It keeps pieces[0] meaning the start of the message, and PatternIndex
        // knows such patterns by it.
        pattern.pieces.push_back(text.substr(from, open - from));
        // Each '{' in a table text needs its '}': without one, find returns npos, adding 1 wraps
        // to 0, and the loop would start over without end.
        from = text.find('}', open) + 1;
    }
    // After a closing field `from` stands at the end of the text. No empty last piece is stored
    // then, so Matches has to ask the flag whether the last piece is tied to the end of the
    // message.
    pattern.endsWithField = from == text.size();
    if (!pattern.endsWithField)
        pattern.pieces.push_back(text.substr(from));
    return pattern;
}

const std::vector<TPattern>& Patterns()
{
    // Catalogue first, earlier forms after it: FindMessage turns a position in this list back into
    // a table entry by comparing it with the size of the catalogue.
    static const std::vector<TPattern> patterns = [] {
        std::vector<TPattern> all;
        for (const TMessageEntry& entry : kCatalogue)
            all.push_back(PatternOf(entry.text));
        for (const TMessageEntry& entry : kEarlierForms)
            all.push_back(PatternOf(entry.text));
        return all;
    }();
    return patterns;
}

// Fields may stand for any text, the empty one included: "Found [] files." still matches "Found
// [{count}] files.".
bool Matches(const TPattern& pattern, std::string_view message)
{
    const auto& pieces = pattern.pieces;
    // A text without fields must be equal to the message. The steps below could not accept it,
    // since its one piece would have to serve as start and end without overlapping itself.
    if (pieces.size() == 1 && !pattern.endsWithField)
        return message == pieces[0];
    if (!message.starts_with(pieces[0]))
        return false;
    std::size_t at = pieces[0].size();
    std::size_t end = message.size();
    std::size_t middle = pieces.size();
    if (!pattern.endsWithField) {
        // The last piece may not reach back into the first. The subtraction cannot wrap, because
        // ends_with has already shown that the message is at least as long as the piece.
        if (!message.ends_with(pieces.back()) || end - pieces.back().size() < at)
            return false;
        // The closing piece is used up here, so the search for the middle ones must stop before
        // it.
        end -= pieces.back().size();
        --middle;
    }
    for (std::size_t k = 1; k < middle; ++k) {
        // Taking the leftmost place for each piece is enough, as it leaves the most room for those
        // that follow. For "Processing ... a.txt [2 of 5] files." the start ends at 15 and the
        // closing "] files." begins at 28; " [" is found at 20 and " of " at 23, so `at` moves to
        // 22 and then 27, and the message matches.
        const std::size_t found = message.substr(0, end).find(pieces[k], at);
        if (found == std::string_view::npos)
            return false;
        at = found + pieces[k].size();
    }
    return true;
}

} // namespace

// Gives the current texts alone; the earlier forms serve only to recognise lines. The span points
// at static data and stays valid.
std::span<const TMessageEntry> MessageCatalogue()
{
    return kCatalogue;
}

// Values are taken by position, not by field name: FoundFiles with "3" gives "Found [3] files.". A
// name that stands twice in a text, such as {prompt} in PromptNotAnswered, needs its value passed
// twice. Braces inside a value are left alone, since only the table text is scanned.
std::string MessageText(TMessage id, std::initializer_list<std::string_view> fields)
{
    const std::string_view text = kCatalogue[static_cast<std::size_t>(id)].text;
    std::string result;
    // The extra 64 bytes are an estimate for the values; a longer result just grows the string.
    result.reserve(text.size() + 64);
    auto field = fields.begin();
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = text.find('{', from);
        if (open == std::string_view::npos)
            break;
        result.append(text, from, open - from);
        // With too few values the remaining fields become empty; surplus values are ignored.
        if (field != fields.end())
            result.append(*field++);
        from = text.find('}', open) + 1;
    }
    result.append(text, from);
    return result;
}

namespace {

// The patterns a message may match, by its first byte: those that start with that byte and
// those that start with a field, each list in the order of the patterns. Every log line is
// looked up (the problem count), and most patterns are out at their first byte.
struct TPatternIndex {
    // Holds positions in Patterns(), not entries. Sixteen bits are ample for the tables, but the
    // cast in PatternIndex would cut a position above 65535.
    std::array<std::vector<std::uint16_t>, 256> byFirstByte;
    std::vector<std::uint16_t> startingWithField;
};

const TPatternIndex& PatternIndex()
{
    // Walking the patterns in rising order leaves both kinds of list sorted, which the merge in
    // FindMessage relies on.
    static const TPatternIndex index = [] {
        TPatternIndex built;
        const std::vector<TPattern>& patterns = Patterns();
        for (std::size_t k = 0; k < patterns.size(); ++k) {
            const std::string_view first = patterns[k].pieces.empty() ? std::string_view()
                                                                      : patterns[k].pieces[0];
            (first.empty() ? built.startingWithField
                           : built.byFirstByte[static_cast<unsigned char>(first[0])])
                .push_back(static_cast<std::uint16_t>(k));
        }
        return built;
    }();
    return index;
}

} // namespace

// Returns a pointer into one of the two static tables, so it stays valid. A match among the
// earlier forms gives that entry, with the shorter text but the id and kind of the message it
// stands for: "Found [3]" lacks the closing "] files." and is still found as FoundFiles.
const TMessageEntry* FindMessage(std::string_view message)
{
    const std::vector<TPattern>& patterns = Patterns();
    const TPatternIndex& index = PatternIndex();
    constexpr std::size_t kCurrent = std::size(kCatalogue);
    // An empty message has no first byte to look up, so only patterns that start with a field are
    // tried. The list is static because a reference to it is kept.
    static const std::vector<std::uint16_t> none;
    const std::vector<std::uint16_t>& byByte =
        message.empty() ? none : index.byFirstByte[static_cast<unsigned char>(message[0])];
    const std::vector<std::uint16_t>& byField = index.startingWithField;
    // The two lists merged, so the first pattern that matches wins, as in a walk over all.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < byByte.size() || j < byField.size()) {
        // Takes the smaller of the two next positions; they are never equal, as each pattern is in
        // one list only. "Data file [x] - Missing! (y) - nothing written for boiler plate [p]"
        // thus reaches DataNothingWritten, from the field list, before the wide earlier form "Data
        // file [{text}" from the list for 'D'.
        const std::size_t k =
            j == byField.size() || (i < byByte.size() && byByte[i] < byField[j]) ? byByte[i++]
                                                                                : byField[j++];
        if (Matches(patterns[k], message))
            return k < kCurrent ? &kCatalogue[k] : &kEarlierForms[k - kCurrent];
    }
    return nullptr;
}

} // namespace mivo
