#include "engine/output_writer.h"

#include <exception>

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

void TOutputWriter::Submit(const std::string& path, std::string_view bytes, bool overwrite)
{
    TSlot& slot = SlotOf(submitted_);
    slot.path = path;
    slot.bytes.assign(bytes);
    slot.overwrite = overwrite;
    slot.outcome = TOutputOutcome{};
    ++submitted_;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queued_ = submitted_;
    }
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
        finished_.wait(lock, [this] { return done_ > collected_; });
    }
    TOutputOutcome outcome = std::move(SlotOf(collected_).outcome);
    ++collected_;
    return outcome;
}

void TOutputWriter::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || done_ < queued_; });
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
                outputs_.Place(slot.path, slot.bytes, slot.overwrite, slot.outcome.placement);
            } catch (const std::exception& e) {
                slot.outcome.error = e.what();
            }
        }
        lock.lock();
        if (!slot.outcome.error.empty())
            failed_ = true;
        ++done_;
        finished_.notify_one();
    }
}

} // namespace mivo
