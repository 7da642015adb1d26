/*
 * Turns the argument list into a TCommandLine with the help of one table, in which each option
 * says how its value is written, whether it needs an unattended run and which function stores it.
 * ParseCommandLine checks an argument by itself as it reads it, and leaves the rules that tie
 * arguments together until the loop is done, because options and operands may come in any order.
 * The first mistake ends the parsing and comes back inside the record, as the action UsageError
 * with its text; nothing is printed here.
 */
#include "app/command_line.h"

#include <string_view>

#include "base/text_helpers.h"

namespace mivo {

namespace {

// Whether an option takes a value: never, always ("--answer V" or "--answer=V"), or only
// when written with "=" ("--name=V"; "--name" alone gives an empty value).
enum class TValue { None, Required, Optional };

// One option of the command line. `take` stores what the option says; it returns an error
// text for a value it cannot use, else empty.
struct TOption {
    std::string_view name;
    TValue value;
    bool needsRun;  // only with PROJECT -comp
    // A plain function pointer, so a lambda in the table can't capture anything: all it learns
    // comes in through `cl` and `value`.
    std::string (*take)(TCommandLine& cl, const std::string& value);
    std::string_view valueForm = {};  // for the message when a required value is missing
};

// The member pointer is a template argument, so each flag gets a function of its own that fits
// `take`. The value can be ignored because the entries that use this are TValue::None, for which
// ParseCommandLine refuses a "=".
template <bool TCommandLine::*flag>
std::string Set(TCommandLine& cl, const std::string& /*value*/)
{
    cl.*flag = true;
    return {};
}

std::string TakeAnswer(TCommandLine& cl, const std::string& value)
{
    // The first "=" splits, so a value may contain more of them: "Q=a=b" gives the question "Q"
    // and the value "a=b". "Q=" is accepted as an empty answer.
    const auto eq = value.find('=');
    if (eq == std::string::npos)
        return "--answer \"" + value + "\" is not of the form QUESTION=VALUE";
    // A question given twice is kept twice, in the order of the command line.
    cl.answers.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    return {};
}

// "--serve" (the default port) or "--serve=PORT"; a watch either way.
std::string TakeServe(TCommandLine& cl, const std::string& value)
{
    // Setting `watch` as well lets the later check against --dry-run cover both options.
    cl.watch = cl.serve = true;
    // "--serve" and "--serve=" both end here and leave servePort alone, at 0 unless an earlier
    // --serve=PORT set it.
    if (value.empty())
        return {};
    int port = 0;
    // 70000 marks a bad number and sticks, since it fails the test against 65535 for each later
    // character: "80a1" goes 8, 80, 70000, 70000. The same test stops long numbers before int can
    // overflow; the largest product is 65535 * 10 + 9.
    for (const char c : value)
        port = c >= '0' && c <= '9' && port <= 65535 ? port * 10 + (c - '0') : 70000;
    if (port < 1 || port > 65535)
        return "--serve=" + value + ": the port must be a number from 1 to 65535";
    cl.servePort = port;
    return {};
}

// Every option the program knows, long names with their two dashes.
const TOption kOptions[] = {
    {"--help", TValue::None, false,
     [](TCommandLine& cl, const std::string&) {
         // Any action other than Window makes ParseCommandLine return right after this option.
         cl.action = TCommandLine::TAction::Help;
         return std::string();
     }},
    {"--version", TValue::None, false,
     [](TCommandLine& cl, const std::string&) {
         cl.action = TCommandLine::TAction::Version;
         return std::string();
     }},
    {"--answer", TValue::Required, false, TakeAnswer, "QUESTION=VALUE"},
    {"--dry-run", TValue::None, true, Set<&TCommandLine::dryRun>},
    {"--quiet", TValue::None, true, Set<&TCommandLine::quiet>},
    {"--strict", TValue::None, true, Set<&TCommandLine::strict>},
    {"--no-input", TValue::None, true, Set<&TCommandLine::noInput>},
    {"--trust", TValue::None, true, Set<&TCommandLine::trust>},
    {"--clean", TValue::None, true, Set<&TCommandLine::clean>},
    {"--watch", TValue::None, true, Set<&TCommandLine::watch>},
    {"--serve", TValue::Optional, true, TakeServe},
};

// Matches the whole name in its exact letter case, so abbreviations aren't found. The pointer goes
// into the static table and stays valid; null means unknown.
const TOption* FindOption(std::string_view name)
{
    for (const TOption& option : kOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

// Works on a copy of the record, so what was parsed before the mistake is still in the result.
TCommandLine UsageError(TCommandLine cl, std::string error)
{
    cl.action = TCommandLine::TAction::UsageError;
    cl.error = std::move(error);
    return cl;
}

} // namespace

// `args` must not contain the program's name; ProgramMain leaves it out.
TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine cl;
    // Remembered for the needsRun check, which has to wait because -comp may come after the
    // options that need it.
    std::vector<const TOption*> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and an empty argument count as operands. The empty test must come before a[0]
        // is looked at. After "--" everything is an operand, even a second "--" or "-comp".
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            cl.files.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // The switch of the unattended run keeps its one dash and takes any letter case.
        if (SameTextNoCase(a, "-comp")) {
            cl.unattended = true;
            continue;
        }
        // A view of either the literal or args[i], both of which outlive this pass of the loop.
        // Only a bare "-h" is translated; "-h=x" ends as an unknown option.
        const std::string_view text = a == "-h" ? std::string_view("--help") : std::string_view(a);
        const std::size_t eq = text.find('=');
        // Without a "=", `eq` is npos and substr gives the whole text.
        const std::string_view name = text.substr(0, eq);
        const TOption* option = name.rfind("--", 0) == 0 ? FindOption(name) : nullptr;
        if (!option)
            return UsageError(cl, "unknown option " + std::string(name));
        std::string value;
        if (eq != std::string_view::npos) {
            if (option->value == TValue::None)
                return UsageError(cl, std::string(name) + " takes no value");
            // Cut at the first "=" only: "--answer=Q=V" hands "Q=V" to TakeAnswer, which splits it
            // again.
            value = std::string(text.substr(eq + 1));
        } else if (option->value == TValue::Required) {
            if (i + 1 >= args.size())
                return UsageError(cl, std::string(name) + " needs a value" +
                                          (option->valueForm.empty()
                                               ? std::string()
                                               : " of the form " + std::string(option->valueForm)));
            // The next argument is taken as the value even when it starts with a dash, and the
            // increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (std::string error = option->take(cl, value); !error.empty())
            return UsageError(cl, error);
        // --help and --version answer at once, whatever follows.
        if (cl.action != TCommandLine::TAction::Window)
            return cl;
        given.push_back(option);
    }
    // Checked after the loop, so "a b --help" still shows the help.
    if (cl.files.size() > 1)
        return UsageError(cl, "too many arguments");
    if (cl.unattended && cl.files.empty())
        return UsageError(cl, "-comp needs a project: mivotextgen PROJECT -comp");
    // Names the first such option in the order given. --answer isn't marked needsRun and passes
    // without -comp.
    if (!cl.unattended)
        for (const TOption* option : given)
            if (option->needsRun)
                return UsageError(cl, std::string(option->name) + " needs PROJECT -comp");
    // `watch` is also set by --serve, so `serve` is asked only to name the option in the message.
    if (cl.watch && cl.dryRun)
        return UsageError(cl, std::string(cl.serve ? "--serve" : "--watch") +
                                  " cannot go with --dry-run");
    // The action is still Window here, for an unattended run too; callers must look at
    // `unattended` to tell them apart.
    return cl;
}

// Written by hand and not built from kOptions, so a change to the table needs the matching change
// here.
std::string UsageText()
{
    return "Usage: mivotextgen [FILE | PROJECT -comp [OPTION]...]\n"
           "\n"
           "  (no FILE)          open the main window\n"
           "  FILE               open a project (.mgproj), or a template, include,\n"
           "                     boiler-plate, setup or plate file in the editor\n"
           "  PROJECT -comp      run the project unattended, save it and exit\n"
           "\n"
           "Options of an unattended run:\n"
           "  --dry-run          do the whole run and print its log, but write no output,\n"
           "                     copy nothing, start no program and save neither the project\n"
           "                     nor the settings; end with the files it would write, each\n"
           "                     marked new, changed or unchanged, and the outputs of earlier\n"
           "                     runs that no source makes any more, marked stale\n"
           "  --clean            after the run, remove the stale outputs: files an earlier run\n"
           "                     of this project wrote below the destination, that this run\n"
           "                     did not make and that nobody changed since\n"
           "  --quiet            print only warnings, errors and the closing summary\n"
           "  --strict           end with exit status 4 when the run logged an error\n"
           "  --watch            run again on every change of the sources, the project file\n"
           "                     or a file the last run read, until stopped (Ctrl+C); the\n"
           "                     project is saved after each run\n"
           "  --serve[=PORT]     watch, and serve the destination folder on\n"
           "                     http://127.0.0.1:PORT/ (default 8040 or the next free port);\n"
           "                     open pages reload after each run and show its errors\n"
           "  --answer Q=VALUE   answer the prompt #PROMPT=Q# with VALUE (Q=PROMPTFILE\n"
           "                     answers #PROMPTFILE#)\n"
           "  --no-input         never show a prompt, even with a display: a prompt without\n"
           "                     an --answer is left empty and logged\n"
           "  --trust            the project's programs may run (RUN, SHELL, #SHELL=)\n"
           "\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --                 end of the options: what follows is the FILE\n"
           "\n"
           "Exit status of an unattended run: 0 finished, 1 could not start or failed,\n"
           "3 interrupted, 4 finished with errors logged (with --strict); 2 for a usage error.\n";
}

} // namespace mivo
