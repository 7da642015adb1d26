// Letting go of files at the end of the program.
//
// Closing the last descriptor of a file that has been replaced (a project file with a long log,
// renamed over by its save) makes the file system free the file's blocks there and then, and on
// some (a disk mounted to discard freed blocks at once) that means waiting for the disk. A
// program about to end can leave that to the system, which does it after the program is gone.
#pragma once

namespace mivo {

// With `on`, CloseFile hands each file to the system to be let go of once the program has
// ended; for a program that is about to end, as the files stay in use until then.
void ReleaseFilesAfterExit(bool on = true);

// Closes `fd` (nothing for a negative one), as said above.
void CloseFile(int fd);

} // namespace mivo
