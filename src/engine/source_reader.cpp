#include "engine/source_reader.h"

#include <exception>
#include <utility>

#include "engine/run_files.h"

namespace mivo {

TSourceReader::TSourceReader(std::vector<std::string> paths)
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
    ready_.wait(lock, [this] { return read_ > taken_; });
    // The reader never touches the slot of the file taken next while it is ready.
    TSlot& slot = slots_[taken_ % kAhead];
    lock.unlock();
    const bool link = slot.link;
    std::string error = std::move(slot.error);
    if (!link && error.empty())
        lines.Swap(slot.lines);
    lock.lock();
    ++taken_;
    lock.unlock();
    wanted_.notify_one();
    if (!error.empty())
        throw TRunFileError(error);
    return !link;
}

void TSourceReader::Forget()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++generation_;
        read_ = taken_;
    }
    wanted_.notify_one();
}

void TSourceReader::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] {
            return stop_ || (read_ < paths_.size() && read_ - taken_ < kAhead);
        });
        if (stop_)
            return;
        const std::size_t n = read_;
        const std::uint64_t generation = generation_;
        TSlot& slot = slots_[n % kAhead];
        lock.unlock();
        slot.link = false;
        slot.error.clear();
        try {
            slot.link = !slot.lines.ReadUnlessLink(paths_[n]);
        } catch (const std::exception& e) {
            slot.error = e.what();
        }
        lock.lock();
        if (generation != generation_)
            continue;  // dropped while it was read
        ++read_;
        ready_.notify_one();
    }
}

} // namespace mivo
