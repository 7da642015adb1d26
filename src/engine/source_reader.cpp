#include "engine/source_reader.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/run_files.h"

namespace mivo {

namespace {

// A slot's storage above this is given back rather than kept for the next file.
constexpr std::size_t kKeepBytes = 1 << 20;
// How long the run waits for the thread to finish the file it needs next.
constexpr std::chrono::microseconds kPatience{500};

} // namespace

TSourceReader::TSourceReader(std::vector<const std::string*> paths)
    : paths_(std::move(paths)), thread_([this] { Work(); })
{
}

TSourceReader::~TSourceReader()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wanted_.notify_one();
    thread_.join();
}

bool TSourceReader::TakeNext(TSourceLines& lines)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The thread at this very file is given a moment to finish it; otherwise (asleep, or
    // without a core on a busy machine) the run reads the file itself rather than wait.
    if (read_ == taken_ && reading_)
        ready_.wait_for(lock, kPatience, [this] { return read_ > taken_; });
    if (read_ == taken_) {
        const std::size_t n = taken_++;
        read_ = taken_;
        if (reading_)
            ++generation_;  // the thread's read of it is dropped
        const bool wake = sleeping_ && MayRead();
        lock.unlock();
        if (wake)
            wanted_.notify_one();
        return lines.ReadUnlessLink(*paths_[n]);
    }
    // The reader never touches the slot of the file taken next while it is ready.
    TSlot& slot = slots_[taken_ % kAhead];
    lock.unlock();
    const bool link = slot.link;
    std::string error = std::move(slot.error);
    const std::size_t bytes = slot.lines.Bytes();
    if (!link && error.empty())
        lines.Swap(slot.lines);
    lock.lock();
    ++taken_;
    aheadBytes_ -= bytes;
    const bool wake = sleeping_ && read_ - taken_ <= kAhead / 2 && MayRead();
    lock.unlock();
    if (wake)
        wanted_.notify_one();
    if (!error.empty())
        throw TRunFileError(error);
    return !link;
}

void TSourceReader::Forget()
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++generation_;
        read_ = taken_;
        aheadBytes_ = 0;
        wake = sleeping_ && MayRead();
    }
    if (wake)
        wanted_.notify_one();
}

// Under mutex_.
bool TSourceReader::MayRead() const
{
    return read_ < paths_.size() && read_ - taken_ < kAhead &&
           (read_ == taken_ || aheadBytes_ < kMaxAheadBytes);
}

void TSourceReader::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        while (!stop_ && !MayRead()) {
            sleeping_ = true;
            wanted_.wait(lock);
            sleeping_ = false;
        }
        if (stop_)
            return;
        const std::size_t n = read_;
        const std::uint64_t generation = generation_;
        TSlot& slot = slots_[n % kAhead];
        reading_ = true;
        lock.unlock();
        slot.link = false;
        slot.error.clear();
        if (slot.lines.StorageBytes() > kKeepBytes)
            slot.lines = TSourceLines();
        try {
            slot.link = !slot.lines.ReadUnlessLink(*paths_[n]);
        } catch (const std::exception& e) {
            slot.error = e.what();
        }
        lock.lock();
        reading_ = false;
        if (generation != generation_)
            continue;  // dropped while it was read
        ++read_;
        aheadBytes_ += slot.lines.Bytes();
        ready_.notify_one();  // no system call when the run is not waiting
    }
}

} // namespace mivo
