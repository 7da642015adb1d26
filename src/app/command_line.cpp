#include "app/command_line.h"

#include "base/text_helpers.h"

namespace mivo {

namespace {

// "--serve" or "--serve=PORT"; false with a usage error for a port that is not one.
bool ParseServePort(const std::string& option, TCommandLine& cl)
{
    cl.serve = true;
    if (option == "--serve")
        return true;
    const std::string value = option.substr(8);
    int port = 0;
    for (const char c : value)
        port = c >= '0' && c <= '9' && port <= 65535 ? port * 10 + (c - '0') : 70000;
    if (value.empty() || port < 1 || port > 65535) {
        cl.action = TCommandLine::TAction::UsageError;
        cl.error = "--serve=" + value + ": the port must be a number from 1 to 65535";
        return false;
    }
    cl.servePort = port;
    return true;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            cl.action = TCommandLine::TAction::Help;
            return cl;
        }
        if (a == "--version") {
            cl.action = TCommandLine::TAction::Version;
            return cl;
        }
        if (a == "--answer" || a.rfind("--answer=", 0) == 0) {
            std::string value;
            if (a == "--answer") {
                if (i + 1 >= args.size()) {
                    cl.action = TCommandLine::TAction::UsageError;
                    cl.error = "--answer needs a value of the form QUESTION=VALUE";
                    return cl;
                }
                value = args[++i];
            } else {
                value = a.substr(9);
            }
            const auto eq = value.find('=');
            if (eq == std::string::npos) {
                cl.action = TCommandLine::TAction::UsageError;
                cl.error = "--answer \"" + value + "\" is not of the form QUESTION=VALUE";
                return cl;
            }
            cl.answers.emplace_back(value.substr(0, eq), value.substr(eq + 1));
            continue;
        }
        if (a == "--dry-run") {
            cl.dryRun = true;
            continue;
        }
        if (a == "--quiet") {
            cl.quiet = true;
            continue;
        }
        if (a == "--watch" || a == "--serve" || a.rfind("--serve=", 0) == 0) {
            cl.watch = true;
            if (a != "--watch" && !ParseServePort(a, cl))
                return cl;
            continue;
        }
        if (cl.files.size() == 1 && SameTextNoCase(a, "-comp")) {
            cl.unattended = true;
            cl.files.push_back(a);
            continue;
        }
        if (a.size() > 1 && a[0] == '-' && a.rfind("--", 0) == 0) {
            cl.action = TCommandLine::TAction::UsageError;
            cl.error = "unknown option " + a;
            return cl;
        }
        cl.files.push_back(a);
    }
    if (cl.files.size() > 2) {
        cl.action = TCommandLine::TAction::UsageError;
        cl.error = "too many arguments";
    } else if (cl.watch && (!cl.unattended || cl.dryRun)) {
        cl.action = TCommandLine::TAction::UsageError;
        cl.error = std::string(cl.serve ? "--serve" : "--watch") +
                   (cl.dryRun ? " cannot go with --dry-run" : " needs PROJECT -comp");
    } else if ((cl.dryRun || cl.quiet) && !cl.unattended) {
        cl.action = TCommandLine::TAction::UsageError;
        cl.error = std::string(cl.dryRun ? "--dry-run" : "--quiet") + " needs PROJECT -comp";
    }
    return cl;
}

std::string UsageText()
{
    return "Usage: mivotextgen [FILE [-comp [--dry-run] [--quiet]]] [--answer QUESTION=VALUE]...\n"
           "\n"
           "  (no FILE)          open the main window\n"
           "  FILE               open a project (.mgproj), or a template, include,\n"
           "                     boiler-plate, setup or plate file in the editor\n"
           "  PROJECT -comp      run the project unattended, save it and exit\n"
           "  --dry-run          with -comp: do the whole run and print its log, but write no\n"
           "                     output, copy nothing, start no program and save neither the\n"
           "                     project nor the settings; end with the files it would write,\n"
           "                     each marked new, changed or unchanged\n"
           "  --quiet            with -comp: print only warnings, errors and the closing\n"
           "                     summary\n"
           "  --watch            with -comp: run again on every change of the sources, the\n"
           "                     project file or a file the last run read, until stopped\n"
           "                     (Ctrl+C); the project is saved after each run\n"
           "  --serve[=PORT]     with -comp: watch, and serve the destination folder on\n"
           "                     http://127.0.0.1:PORT/ (default 8040 or the next free port);\n"
           "                     open pages reload after each run and show its errors\n"
           "  --answer Q=VALUE   answer the prompt #PROMPT=Q# with VALUE in an unattended run\n"
           "                     without a display (Q=PROMPTFILE answers #PROMPTFILE#)\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Exit status of an unattended run: 0 finished, 1 could not start or failed,\n"
           "3 interrupted; 2 for a usage error.\n";
}

} // namespace mivo
