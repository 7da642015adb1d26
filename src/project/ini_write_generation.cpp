// The store's write counter. One process-wide number, so a reader can tell that a file may
// have been rewritten by this process even when its size and time stamp look unchanged.

#include "project/ini_store.h"

#include <atomic>

namespace mivo {

namespace {

std::atomic<std::uint64_t>& Generation()
{
    static std::atomic<std::uint64_t> generation{0};
    return generation;
}

} // namespace

std::uint64_t IniWriteGeneration()
{
    return Generation().load(std::memory_order_acquire);
}

void BumpIniWriteGeneration()
{
    Generation().fetch_add(1, std::memory_order_acq_rel);
}

} // namespace mivo
