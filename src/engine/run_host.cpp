/*
 * Hands the host's two desktop requests on to namespace-level functions, returning their result.
 */
#include "engine/run_host.h"

#include "base/shell_services.h"

namespace mivo {

bool TRunHost::OpenDocument(const std::string& path)
{
    // Without the qualifier, the name would find this method and recurse endlessly.
    return mivo::OpenDocument(path);
}

bool TRunHost::RunShellVerb(const std::string& verb, const std::string& file)
{
    return mivo::RunShellVerb(verb, file);
}

} // namespace mivo
