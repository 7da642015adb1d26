#include "engine/output_writer.h"

#include <chrono>
#include <utility>

#include "base/atomic_file.h"

namespace mivo {

namespace {

// One round of waiting for the other thread, telling the processor not to race on.
inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

TOutputWriter::TOutputWriter() : thread_(&TOutputWriter::Loop, this) {}

TOutputWriter::~TOutputWriter()
{
    quit_.store(true);
    Wake(writerSleeps_);
    thread_.join();
}

template <typename TReady>
void TOutputWriter::Await(TReady ready, std::atomic<bool>& sleeping)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
    for (unsigned k = 1; !ready(); ++k) {
        if (k % 64 == 0 && std::chrono::steady_clock::now() > until) {
            std::unique_lock lock(mutex_);
            sleeping.store(true);
            wakeUp_.wait(lock, ready);
            sleeping.store(false);
            return;
        }
        Pause();
    }
}

// Called after the count the other thread waits for has changed. Either the sleeper sees the
// new count before it sleeps, or this sees it asleep: both are sequentially consistent.
void TOutputWriter::Wake(std::atomic<bool>& sleeping)
{
    if (sleeping.load()) {
        std::lock_guard lock(mutex_);
        wakeUp_.notify_all();
    }
}

void TOutputWriter::Loop()
{
    std::uint64_t next = 0;
    bool stopped = false;  // the last post failed and has not been taken back yet
    for (;;) {
        Await([&] {
            return quit_.load() || (posted_.load() > next && (!stopped || released_.load() >= next));
        }, writerSleeps_);
        if (quit_.load())
            return;
        TSlot& slot = slots_[next % Slots];
        TAtomicWriter file(slot.path);
        slot.written = file.OpenUnnamed() && file.Write(slot.lines.Pieces()) && file.Link();
        stopped = !slot.written;
        done_.store(++next);
        Wake(runSleeps_);
    }
}

bool TOutputWriter::HasRoom() const
{
    return posted_.load(std::memory_order_relaxed) - released_.load(std::memory_order_relaxed) <
           Slots;
}

void TOutputWriter::Post(const std::string& path, TSourceLines& lines)
{
    const std::uint64_t n = posted_.load(std::memory_order_relaxed);
    TSlot& slot = slots_[n % Slots];
    slot.path = path;
    std::swap(slot.lines, lines);
    posted_.store(n + 1);
    Wake(writerSleeps_);
}

bool TOutputWriter::Next(TDone& done, bool wait)
{
    const std::uint64_t r = released_.load(std::memory_order_relaxed);
    if (r == posted_.load(std::memory_order_relaxed))
        return false;
    if (done_.load() <= r) {
        if (!wait)
            return false;
        Await([&] { return done_.load() > r; }, runSleeps_);
    }
    TSlot& slot = slots_[r % Slots];
    done = {slot.written, &slot.path, &slot.lines};
    return true;
}

void TOutputWriter::Release()
{
    released_.store(released_.load(std::memory_order_relaxed) + 1);
    Wake(writerSleeps_);
}

} // namespace mivo
