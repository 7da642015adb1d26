// Every message the run and the engine log, in one table: its text with its fields ("{path}",
// filled in order) and its kind. The code that logs takes the texts from here, and the kind of
// a line in a log is found here too, so a message cannot be logged in one spelling and counted
// under another. The texts are what stored logs hold: they never change, odd spellings
// included.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace mivo {

enum class TMessageKind {
    Routine,      // a step of a run that went as planned
    Information,  // worth reading, nothing went wrong
    Warning,      // the run went on with less than it was given
    Error,        // something meant to be written, read or started was not
};

enum class TMessage {
    StartingProcessing,
    MakingFileList,
    FoundSetupFile,
    DeletingSetupFile,
    ProcessingBoilerPlate,
    ProcessedBoilerPlate,
    ProcessedPlate,
    FoundFiles,
    ProcessingFile,
    Pass,
    ProcessedNew,
    ProcessedReplaced,
    SkippedByOptions,
    SkippedPlateByOptions,
    MakingCopyList,
    CopiedFile,
    FinishedProcessing,
    WouldRunShellVerb,
    WouldRun,
    WouldOpen,
    SkippedBanned,
    ExecutionFinished,
    FilenamesRelative,
    FileInterrupted,
    RemovedStaleOutput,
    PreviewDataRow,
    ExecutionEnded,
    ExecutionInterrupted,
    FailedToCopy,
    MissingInclude,
    MissingIncludeExt,
    MalformedInclude,
    MalformedIncludeExt,
    MalformedRandom,
    MalformedPrompt,
    MalformedPromptFile,
    MalformedShell,
    MalformedField,
    MalformedEachRow,
    MalformedSetVar,
    TooManyDirectives,
    TooLarge,
    MalformedShellCommand,
    MalformedSetTag,
    MalformedRunCommand,
    ProgramTimedOut,
    ProgramStopped,
    ProgramFailed,
    ProgramNotFound,
    RefusedTarget,
    Untrusted,
    CouldNotRemoveStale,
    OutputCorrupt,
    TemplateMissing,
    OutputOutside,
    OutputHoldsNul,
    OutputWouldReplaceSource,
    SkippedOutside,
    SkippedWouldReplaceSource,
    SkippedPathTooLong,
    DataFileKind,
    DataFileMissing,
    DataFileUnreadable,
    DataFileNoRows,
    DataNothingWritten,
    FieldOutsideRow,
    NoSuchField,
    PromptNotAnswered,
    FilePromptNotAnswered,
    // Lines of a program's output, and texts of other writers, by their start alone.
    AnyError,
    AnyWarning,
    AnyMalformed,
};

struct TMessageEntry {
    TMessage id;
    std::string_view text;
    TMessageKind kind;
};

// The catalogue, one entry per message in the order of TMessage, which is also the order a
// line is matched against it.
std::span<const TMessageEntry> MessageCatalogue();

// The text of `id` with `fields` in place of its fields, in order.
std::string MessageText(TMessage id, std::initializer_list<std::string_view> fields = {});

// The entry whose text `message` (without its time stamp) is, fields being any text; null
// for a line of no message of the catalogue.
const TMessageEntry* FindMessage(std::string_view message);

} // namespace mivo
