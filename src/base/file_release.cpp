/*
 * Closes a descriptor and passes over negative ones, which were never opened.
 */
#include "base/file_release.h"

#include <unistd.h>

namespace mivo {

void CloseFile(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace mivo
