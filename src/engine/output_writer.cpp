#include "engine/output_writer.h"

#include <exception>

namespace {

// Outputs that wake the sleeping thread; a slot's buffer above kKeepBytes is given back.
constexpr std::size_t kWakeBatch = 8;
constexpr std::size_t kKeepBytes = 1 << 20;

} // namespace

namespace mivo {

TOutputWriter::TOutputWriter(TRunOutputs& outputs) : outputs_(outputs), thread_([this] { Work(); })
{
}

TOutputWriter::~TOutputWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void TOutputWriter::Submit(const std::string& path, TSourceLines& lines, bool overwrite)
{
    TSlot& slot = SlotOf(submitted_);
    slot.path = path;
    slot.lines.Swap(lines);
    const std::size_t bytes = slot.lines.Bytes();
    slot.overwrite = overwrite;
    slot.outcome = TOutputOutcome{};
    ++submitted_;
    pendingBytes_ += bytes;
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queued_ = submitted_;
        wake = sleeping_ && queued_ - done_ >= kWakeBatch;
    }
    if (wake)
        work_.notify_one();
}

bool TOutputWriter::OldestDone()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_ > collected_;
}

TOutputOutcome TOutputWriter::Collect()
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (done_ == collected_ && sleeping_)
            work_.notify_one();
        finished_.wait(lock, [this] { return done_ > collected_; });
    }
    TSlot& slot = SlotOf(collected_);
    TOutputOutcome outcome = std::move(slot.outcome);
    pendingBytes_ -= slot.lines.Bytes();
    if (slot.lines.StorageBytes() > kKeepBytes)
        slot.lines = TSourceLines();
    ++collected_;
    return outcome;
}

void TOutputWriter::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        while (!stop_ && done_ == queued_) {
            sleeping_ = true;
            work_.wait(lock);
            sleeping_ = false;
        }
        if (stop_)
            return;
        TSlot& slot = SlotOf(done_);
        const bool skip = failed_;
        lock.unlock();
        slot.outcome.path = slot.path;
        if (skip) {
            slot.outcome.error = "Could not write [" + slot.path + "]: an earlier output failed";
        } else {
            try {
                outputs_.Place(slot.path, slot.lines.Joined(), slot.overwrite,
                               slot.outcome.placement);
            } catch (const std::exception& e) {
                slot.outcome.error = e.what();
            }
        }
        lock.lock();
        if (!slot.outcome.error.empty())
            failed_ = true;
        ++done_;
        finished_.notify_one();  // no system call when the run is not waiting
    }
}

} // namespace mivo
