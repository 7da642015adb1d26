#include "base/file_release.h"

#include <atomic>
#include <cstring>
#include <linux/io_uring.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mivo {

namespace {

std::atomic<bool> afterExit{false};
std::atomic<bool> unavailable{false};

// A ring of the kernel's asynchronous input and output with `fd` registered in it keeps the
// file open. The ring's own descriptor is never closed: when the program ends, the kernel takes
// the ring down in the background, and lets go of the file only then.
void HandOver(int fd)
{
    if (unavailable.load(std::memory_order_relaxed))
        return;
    struct io_uring_params params;
    std::memset(&params, 0, sizeof params);
    const auto ring = static_cast<int>(::syscall(__NR_io_uring_setup, 1, &params));
    if (ring < 0) {
        unavailable.store(true, std::memory_order_relaxed);  // not here, or not allowed
        return;
    }
    int files[1] = {fd};
    if (::syscall(__NR_io_uring_register, ring, IORING_REGISTER_FILES, files, 1) != 0)
        ::close(ring);
}

} // namespace

void ReleaseFilesAfterExit(bool on)
{
    afterExit.store(on);
}

void CloseFile(int fd)
{
    if (fd < 0)
        return;
    if (afterExit.load())
        HandOver(fd);
    ::close(fd);
}

} // namespace mivo
