// The directives of an expansion: include a file, include a file by output type, pick a random
// value, ask the user, let the user pick a file, open a document, set a variable, give a field
// of the current data row, repeat a text for every row of a data file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivo {

class TProjectState;
class TRunHost;

// A directive kind that keeps producing itself (an include that comes back to itself) is
// stopped after this many directives of that kind in one text.
inline constexpr int MaxDirectivesPerKind = 1000;
// Nor after its rounds have gone over this many bytes of text in all.
inline constexpr std::size_t MaxDirectiveWorkBytes = std::size_t{1} << 30;
// An expansion never grows a text beyond this many bytes.
inline constexpr std::size_t MaxExpandedBytes = 64u * 1024u * 1024u;

struct TFieldScope;

struct TDirectiveContext {
    TProjectState& state;
    TRunHost& host;
    std::string_view projectFolder;  // relative file names resolve here
    std::string_view destPath;
    TFieldScope* fields = nullptr;  // the row #FIELD= reads, if any
};

// Handles every directive of one kind (TDirectiveKind) in `text`, first to last, each result
// replacing every copy of its directive. Lets pending events run and polls StopRequested once
// per directive; a raised stop ends the kind and leaves the rest of the text as it is.
void RunDirectiveKind(int kind, std::string& text, TDirectiveContext& context);

// The parameter of a whole directive ("#INCLUDE= 'a b.txt'#" gives "a b.txt") and the file a
// name of it stands for, exactly as a run takes them: the editor checks and follows the same
// files the run will read.
std::string DirectiveParameter(std::string_view directive);
std::string DirectiveFilePath(std::string_view projectFolder, const std::string& name);

// Restarts the draws of #RANDOM= from `seed`, so two expansions of one text can be compared.
// For tests.
void SeedRandomForTesting(unsigned seed);

} // namespace mivo
