#include "app/command_line.h"

#include "base/text_helpers.h"

namespace mivo {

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
        if (a == "--trust") {
            cl.trust = true;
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
           "  --answer Q=VALUE   answer the prompt #PROMPT=Q# with VALUE in an unattended run\n"
           "                     without a display (Q=PROMPTFILE answers #PROMPTFILE#)\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Exit status of an unattended run: 0 finished, 1 could not start or failed,\n"
           "3 interrupted; 2 for a usage error.\n";
}

} // namespace mivo
