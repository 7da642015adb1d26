/*
 * Expands directives of one kind in a text: it finds the kind's marker, acts on the directive and
 * puts the result in place of its copies. The search starts again from the top after each
 * replacement, so directives that a result brings in are handled in the same call. A malformed
 * directive or a missing include is logged and gives an empty result, which takes the directive
 * out. Limits on rounds, bytes searched and text size end a runaway expansion by removing what is
 * left of the kind.
 */
#include "engine/directives.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

#include "base/clock.h"
#include "base/file_read.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "engine/data_file.h"
#include "engine/command_gate.h"
#include "engine/run_host.h"
#include "engine/tag_scan.h"
#include "engine/tag_values.h"
#include "project/log_messages.h"
#include "project/project_state.h"

namespace mivo {

namespace {

// Kinds without a case of their own get the set-variable message. The include-by-type and random
// messages take no directive, so callers may pass an empty one for them.
std::string MalformedMessage(int kind, const std::string& directive)
{
    switch (kind) {
    case dkInclude: return MessageText(TMessage::MalformedInclude, {directive});
    case dkIncludeExt: return MessageText(TMessage::MalformedIncludeExt);
    case dkRandom: return MessageText(TMessage::MalformedRandom);
    case dkPrompt: return MessageText(TMessage::MalformedPrompt, {directive});
    case dkPromptFile: return MessageText(TMessage::MalformedPromptFile, {directive});
    case dkShell: return MessageText(TMessage::MalformedShell, {directive});
    case dkField: return MessageText(TMessage::MalformedField, {directive});
    case dkEachRow: return MessageText(TMessage::MalformedEachRow, {directive});
    default: return MessageText(TMessage::MalformedSetVar, {directive});
    }
}

// Seeded once; every #RANDOM= of the program draws from it.
std::mt19937& RandomGenerator()
{
    // The tick count is mixed in so that the seed still varies where random_device gives the same
    // number each time.
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::random_device{}() ^ static_cast<unsigned>(TickCount())));
    return generator;
}

// The part after the first "=", without any "#", double or single quote, trimmed.
std::string Parameter(std::string_view directive)
{
    // Only the first "=" separates, so "#INCLUDE=a=b.txt#" gives "a=b.txt". Trimming comes after
    // the quotes are dropped, so blanks just inside quotes go too.
    const std::size_t equals = directive.find('=');
    std::string parameter;
    if (equals == std::string_view::npos)
        return parameter;
    for (const char c : directive.substr(equals + 1))
        if (c != '#' && c != '"' && c != '\'')
            parameter.push_back(c);
    return Trim(parameter);
}

TStringList ValueList(std::string_view parameter)
{
    // Parts are trimmed one by one, since blanks around "|" survive the trim of the whole
    // parameter. A part of blanks becomes empty, which callers have to expect.
    TStringList parts;
    SplitText(parts, parameter, '|');
    for (std::string& part : parts)
        part = Trim(part);
    return parts;
}

QString Q(std::string_view text)
{
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Absolute against the project folder. A name written with "\" (a template made on Windows) is
// tried with "/" when it names nothing as written.
std::string AbsoluteFileName(std::string_view projectFolder, const std::string& name)
{
    // An absolute name ignores the folder, and cleanPath folds "..": "sub/../a.txt" in /p gives
    // /p/a.txt.
    const QDir folder(Q(projectFolder));
    const QString written = QDir::cleanPath(folder.absoluteFilePath(Q(name)));
    // A backslash is a legal character in a Linux file name, so a file that exists under the name
    // as written wins over the converted one.
    if (name.find('\\') != std::string::npos && !QFileInfo(written).isFile()) {
        QString converted = Q(name);
        converted.replace(u'\\', u'/');
        const QString path = QDir::cleanPath(folder.absoluteFilePath(converted));
        if (QFileInfo(path).isFile())
            return path.toStdString();
    }
    // When neither form names a file, the path as written is returned, so messages show the
    // template's own spelling.
    return written.toStdString();
}

// Result of an action; `tooLarge` when taking it would grow the text beyond its bound.
struct TResult {
    // Left empty by "return {}", which makes Run replace the directive with nothing.
    std::string text;
    bool tooLarge = false;
};

// Made for one call of RunDirectiveKind. It edits the caller's text in place and keeps references
// to text and context, so it must not outlive either.
class TDirectiveRunner {
public:
    TDirectiveRunner(int kind, std::string& text, TDirectiveContext& context)
        : kind_(kind), marker_(DirectiveMarker(kind)), text_(text), context_(context)
    {
    }

    void Run()
    {
        int handled = 0;
        std::size_t work = 0;
        std::size_t pos;
        while ((pos = FindNoCase(text_, marker_)) != std::string::npos) {
            // Events run before the flag is read, so a stop raised while they run takes effect
            // before this directive is acted on.
            context_.host.LetEventsRun();
            if (context_.state.StopRequested)
                return;
            const std::size_t close = text_.find('#', pos + 1);
            if (close == std::string::npos) {
                // Never closed: the directive runs to the end of the text.
                context_.state.AddLog(MalformedMessage(kind_, text_.substr(pos)));
                // Nothing before pos holds the marker, so cutting here also ends the loop.
                text_.erase(pos);
                continue;
            }
            const std::string directive = text_.substr(pos, close - pos + 1);
            // Each round searches and copies the whole text, so rounds over a large text
            // count for more than one.
            work += text_.size();
            // With a text of 64 MiB, 16 rounds add up to exactly the limit of 1 GiB and pass; the
            // 17th is refused. The directive refused here has not been acted on and is removed
            // with the others.
            if (handled == MaxDirectivesPerKind || work > MaxDirectiveWorkBytes) {
                context_.state.AddLog(MessageText(TMessage::TooManyDirectives,
                                                  {directive, std::to_string(handled)}));
                RemoveTheRest();
                return;
            }
            ++handled;
            TResult result = Act(directive);
            // Tested before the replacement, so an oversized text is never built.
            if (!result.tooLarge && !Fits(directive, result.text))
                result.tooLarge = true;
            if (result.tooLarge) {
                context_.state.AddLog(
                    MessageText(TMessage::TooLarge,
                                {directive, std::to_string(MaxExpandedBytes / (1024 * 1024))}));
                RemoveTheRest();
                return;
            }
            // All copies go at once: a question that appears twice in the same words is asked
            // once, and equal random directives share one value.
            text_ = ReplaceAllNoCase(text_, directive, result.text);
        }
    }

private:
    // Opening a document and setting a variable give an empty result. If their directive stayed in
    // the text, Run would find it again and repeat the action until a limit stopped it.
    TResult Act(const std::string& directive)
    {
        switch (kind_) {
        case dkInclude:
            return Include(directive, Parameter(directive), TMessage::MissingInclude);
        case dkIncludeExt:
            return IncludeExt(directive);
        case dkRandom:
            return {Random(directive)};
        case dkPrompt:
            return {Prompt(directive)};
        case dkPromptFile:
            return {PromptFile()};
        case dkShell:
            Shell(directive);
            return {};
        case dkField:
            return {Field(directive, Parameter(directive), context_.fields)};
        case dkEachRow:
            return EachRow(directive);
        default:
            SetVar(directive);
            return {};
        }
    }

    TResult Include(const std::string& directive, const std::string& fileName,
                    TMessage missing)
    {
        if (fileName.empty()) {
            // IncludeExt also ends up here when its file name is empty, so the message follows the
            // kind being run.
            context_.state.AddLog(kind_ == dkInclude ? MalformedMessage(dkInclude, directive)
                                                     : MalformedMessage(dkIncludeExt, {}));
            return {};
        }
        // Names inside an included file resolve against the project folder too, not against the
        // folder of the file that holds them.
        const std::string path = AbsoluteFileName(context_.projectFolder, fileName);
        // Called before the file is looked for, so the host is told of missing files as well.
        context_.host.FileRead(path);
        const QFileInfo info(Q(path));
        if (!info.isFile()) {
            context_.state.AddLog(MessageText(missing, {path}));
            return {};
        }
        // An early test that spares reading the file: 30 MiB into a text of 40 MiB is refused. It
        // counts one copy and the size on disk; Fits later counts every copy and the joined text.
        if (static_cast<std::size_t>(info.size()) + text_.size() > MaxExpandedBytes)
            return {{}, true};
        std::string bytes;
        // Unlike a missing file, a read error leaves RunDirectiveKind as an exception, with this
        // directive still in the text and earlier replacements kept.
        if (const int error = ReadWholeFile(path, bytes); error != 0)
            throw std::runtime_error("Could not read [" + path + "]: " + std::strerror(error));
        // The file's lines joined by CR LF, whatever line ends it was written with.
        std::string joined;
        joined.reserve(bytes.size() + 64);
        ForEachLine(bytes, [&joined](std::string_view line) {
            joined.append(line);
            joined.append("\r\n");
        });
        // Trimming takes off the CR LF added after the last line, so an include in the middle of a
        // line does not break that line.
        return {Trim(joined)};
    }

    TResult IncludeExt(const std::string& directive)
    {
        const TStringList parts = ValueList(Parameter(directive));
        if (parts.size() < 2) {
            context_.state.AddLog(MalformedMessage(dkIncludeExt, {}));
            return {};
        }
        // The first part is written with its dot: ".HTML" matches the destination "index.html".
        // Another output type is a normal case, so the directive goes without a message.
        if (LowerCase(parts[0]) != PathExtension(context_.destPath))
            return {};
        return Include(directive, parts[1], TMessage::MissingIncludeExt);
    }

    std::string Random(const std::string& directive)
    {
        const TStringList parts = ValueList(Parameter(directive));
        if (parts.size() < 2) {
            context_.state.AddLog(MalformedMessage(dkRandom, {}));
            return {};
        }
        // Both ends are included, so three parts give an index from 0 to 2.
        std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
        std::string value = parts[pick(RandomGenerator())];
        // An empty part is reported only when it is drawn, so a list such as "a||b" may pass one
        // run and be logged in the next.
        if (value.empty()) {
            context_.state.AddLog(MalformedMessage(dkRandom, {}));
            return {};
        }
        // "$" lets a value carry a tag for the next pass.
        for (char& c : value)
            if (c == '$')
                c = '#';
        return value;
    }

    std::string Prompt(const std::string& directive)
    {
        std::string answer;
        if (!context_.host.InputBox("mivoTXTGen", Parameter(directive), answer))
            return {};
        return answer;
    }

    std::string PromptFile()
    {
        // The dialog starts in the project folder.
        std::string path(context_.projectFolder);
        // The path goes in as the starting folder and comes back as the choice. After a cancel it
        // must not be used, or the folder's name would land in the text.
        if (!context_.host.PromptFile("Select File", "Any File (*.*)|*.*", path))
            return {};
        return path;
    }

    void Shell(const std::string& directive)
    {
        const std::string fileName = Parameter(directive);
        if (fileName.empty()) {
            context_.state.AddLog(MalformedMessage(dkShell, directive));
            return;
        }
        const std::string path = AbsoluteFileName(context_.projectFolder, fileName);
        // A missing document is passed over without a log line, unlike a missing include.
        if (!QFileInfo(Q(path)).isFile())
            return;
        // Rebuilt from the resolved path, so the checks below judge the file that would be opened
        // and not the spelling in the template.
        const std::string command = "#SHELL=" + path + "#";
        // The order matters: MayStartCommand is reached only when the target is allowed, and the
        // document is opened only after both agree.
        if (MayOpenTarget(context_.state, command, path,
                          OpenableFolders(context_.state, context_.projectFolder)) &&
            MayStartCommand(context_.host, context_.state, command))
            context_.host.OpenDocument(path);
    }

    void SetVar(const std::string& directive)
    {
        const TStringList parts = ValueList(Parameter(directive));
        if (parts.size() < 2) {
            context_.state.AddLog(MalformedMessage(dkSetVar, directive));
            return;
        }
        const std::string name = UpperCase(parts[0]);
        // The index stays within 0 to 9, so Vars needs ten entries. "var3|x" stores "x" in entry
        // 3; a name of another form, such as "VAR10" with its five characters, stores in entry 0.
        std::size_t index = 0;
        if (name.size() == 4 && name.compare(0, 3, "VAR") == 0 && name[3] >= '0'
            && name[3] <= '9')
            index = static_cast<std::size_t>(name[3] - '0');
        context_.state.Vars[index] = parts[1];
    }

    // The value of column `name` in the scope's row. A name the row lacks, or a field asked for
    // outside any row, gives an empty text and one warning for each scope.
    std::string Field(const std::string& directive, const std::string& name, TFieldScope* scope)
    {
        if (name.empty()) {
            context_.state.AddLog(MalformedMessage(dkField, directive));
            return {};
        }
        // This message does not go through the warned list, so it is logged at each call.
        if (scope == nullptr || scope->table == nullptr) {
            context_.state.AddLog(MessageText(TMessage::FieldOutsideRow, {directive}));
            return {};
        }
        const int column = scope->table->ColumnOf(name);
        if (column >= 0 && scope->row < scope->table->rows.size())
            return scope->table->rows[scope->row][static_cast<std::size_t>(column)];
        // Folded to upper case so that "Name" and "name" count as one column: a thousand rows
        // lacking it log one warning.
        const std::string upper = UpperCase(name);
        if (std::find(scope->warned.begin(), scope->warned.end(), upper) == scope->warned.end()) {
            scope->warned.push_back(upper);
            context_.state.AddLog(MessageText(TMessage::NoSuchField, {name, scope->path}));
        }
        return {};
    }

    // The directive's text repeated for every row of its data file. In the text, "$FIELD=name$"
    // is the row's field, put in as it stands; every other "$" becomes "#" for the passes that
    // follow, as in a boiler plate's values. A value's own "$" stays "$", so nothing in the data
    // can make a tag of the text around it.
    TResult EachRow(const std::string& directive)
    {
        // Parameter is not used here because it would strip quotes from the repeated text as well.
        // The 2 stands for the "=" and the closing "#": in "#K=a|b#" the size is 7 and equals is
        // 2, which leaves the 3 characters "a|b".
        const std::size_t equals = directive.find('=');
        const std::string_view body =
            std::string_view(directive).substr(equals + 1, directive.size() - equals - 2);
        // The first "|" ends the file name; later ones belong to the repeated text.
        const std::size_t bar = body.find('|');
        std::string fileName;
        if (bar != std::string_view::npos)
            for (const char c : Trim(body.substr(0, bar)))
                if (c != '"' && c != '\'')
                    fileName.push_back(c);
        // Trimmed once more because the quotes may have enclosed blanks.
        if (bar == std::string_view::npos || Trim(fileName).empty()) {
            context_.state.AddLog(MalformedMessage(dkEachRow, directive));
            return {};
        }
        TFieldScope scope;
        TDataTable table;
        scope.path = AbsoluteFileName(context_.projectFolder, Trim(fileName));
        std::string error;
        if (!ReadDataFile(scope.path, table, error)) {
            context_.state.AddLog(error);
            return {};
        }
        // Points at a local table, so the scope is good only within this call. A table without
        // rows gives an empty result.
        scope.table = &table;
        const std::string_view text = body.substr(bar + 1);
        std::string result;
        // The scope's own row is the loop counter, so Field reads the current row without being
        // passed it.
        for (scope.row = 0; scope.row < table.rows.size(); ++scope.row) {
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t mark = text.find('$', at);
                if (mark == std::string_view::npos) {
                    result.append(text.substr(at));
                    break;
                }
                result.append(text.substr(at, mark - at));
                const std::size_t close = text.find('$', mark + 1);
                const std::string_view inner =
                    close == std::string_view::npos ? std::string_view()
                                                    : text.substr(mark + 1, close - mark - 1);
                // "FIELD=" has 6 characters, so a name needs at least one more. With name "Ann",
                // "Dear $FIELD=name$, $DATE$" becomes "Dear Ann, #DATE#".
                if (inner.size() > 6 && SameTextNoCase(inner.substr(0, 6), "FIELD=")) {
                    const std::string name = Trim(inner.substr(6));
                    result.append(Field("#" + std::string(inner) + "#", name, &scope));
                    at = close + 1;
                } else {
                    result.push_back('#');
                    // Steps over this one "$" only, since the next may open a field: in "$5
                    // $FIELD=price$" a jump past the second "$" would lose the field.
                    at = mark + 1;
                }
                if (result.size() > MaxExpandedBytes)
                    return {{}, true};
            }
        }
        return {std::move(result)};
    }

    // True when replacing every copy of `directive` by `result` keeps the text in bounds.
    // Copies are counted in one pass with ASCII letter case folded: a bound, not a result.
    bool Fits(const std::string& directive, const std::string& result) const
    {
        if (result.size() <= directive.size())
            return true;
        // Cannot wrap below zero, because results no longer than the directive have already
        // returned.
        const std::size_t growth = result.size() - directive.size();
        std::size_t size = text_.size();
        for (std::size_t at = text_.find('#'); at != std::string::npos;
             at = text_.find('#', at + 1)) {
            if (text_.size() - at < directive.size()
                || !SameTextNoCase(std::string_view(text_).substr(at, directive.size()),
                                   directive))
                continue;
            size += growth;
            if (size > MaxExpandedBytes)
                return false;
            // Moves to the end of this copy so that its closing "#" is not tried as the start of
            // another. A growth of 1000 with three copies adds 3000.
            at += directive.size() - 1;
        }
        return true;
    }

    // Removes every remaining directive of this kind, each up to its closing "#", in one pass.
    void RemoveTheRest()
    {
        std::string kept;
        kept.reserve(text_.size());
        std::size_t from = 0;
        for (std::size_t at = text_.find('#'); at != std::string::npos;) {
            if (!MarkerAt(text_, at, kind_)) {
                // Goes on to the very next "#", because this one may close another tag and the
                // next may open a directive of this kind.
                at = text_.find('#', at + 1);
                continue;
            }
            kept.append(text_, from, at - from);
            const std::size_t close = text_.find('#', at + 1);
            // From is where the text not yet copied begins. A directive that is never closed sets
            // it to the end, so the last append adds nothing.
            from = close == std::string::npos ? text_.size() : close + 1;
            at = close == std::string::npos ? close : text_.find('#', from);
        }
        kept.append(text_, from, std::string::npos);
        text_ = std::move(kept);
    }

    int kind_;
    // A view, so the characters behind it must outlive the runner.
    std::string_view marker_;
    std::string& text_;
    TDirectiveContext& context_;
};

} // namespace

void RunDirectiveKind(int kind, std::string& text, TDirectiveContext& context)
{
    // Each call makes a new runner, so the round count and byte total start from zero for every
    // kind and text.
    TDirectiveRunner(kind, text, context).Run();
}

} // namespace mivo

namespace mivo {

std::string DirectiveParameter(std::string_view directive)
{
    // Lists come back unsplit, with their "|" still in them.
    return Parameter(directive);
}

std::string DirectiveFilePath(std::string_view projectFolder, const std::string& name)
{
    // The answer depends on which files exist at the time when the name holds a backslash.
    return AbsoluteFileName(projectFolder, name);
}

void SeedRandomForTesting(unsigned seed)
{
    // Changes the one shared generator, so draws repeat only when made in the same order from
    // lists of the same sizes.
    RandomGenerator().seed(seed);
}

} // namespace mivo
