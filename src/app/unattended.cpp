#include "app/unattended.h"

#include <iostream>

namespace mivo {

int RunUnattended(int& /*argc*/, char** /*argv*/, const TCommandLine& /*commandLine*/,
                  bool /*display*/)
{
    std::cerr << "mivotextgen: the unattended run is not available yet\n";
    return 1;
}

} // namespace mivo
