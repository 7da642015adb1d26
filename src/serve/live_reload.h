// What the local server adds to the pages it sends: a small script, placed before the page's
// last </body> on its way out (the file on disk is never touched), that listens to the
// server's event stream, reloads the page when a run changed the site, and shows the last
// run's errors over the page until a clean run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "serve/site_problem.h"

namespace mivo {

// The server's own path for its event stream; a file of the site by that name is not served.
inline constexpr std::string_view kLiveReloadPath = "/.mivotextgen/events";

// `html` with the script before its last </body> (any letter case), or at its end without one.
// `version` names the site's state the page was sent in (the server's start and its count of
// runs that changed the site): a page whose stream opens on another version has missed a
// reload, or met a new server, and loads again.
std::string WithLiveReload(std::string_view html, std::string_view version);

// The data of one "problems" event: a JSON array of {"file": ..., "message": ...}.
std::string ProblemsJson(const std::vector<TSiteProblem>& problems);

} // namespace mivo
