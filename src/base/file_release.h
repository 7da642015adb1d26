// To be removed once nothing includes it: closing a file is ::close.
#pragma once

namespace mivo {

// Closes `fd` (nothing for a negative one).
void CloseFile(int fd);

} // namespace mivo
