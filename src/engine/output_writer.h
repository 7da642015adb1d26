// The run's outputs, written on a thread of their own while the run expands the next files.
//
// Reading and expanding a file and writing the one before it use different cores, so a run
// of many files takes little longer than its expansion alone. Outputs are written one at a
// time, in the order they were handed over, exactly as the run would write them itself; the
// run collects each outcome in that order and logs it as if it had written the file there and
// then. Once an output fails, none handed over after it is written: the run ends at that
// failure as it would have without the thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/run_files.h"
#include "engine/run_lines.h"

namespace mivo {

// What became of one output.
struct TOutputOutcome {
    std::string path;
    TOutputPlacement placement = TOutputPlacement::Created;
    std::string error;  // the TRunFileError message when the write failed, else empty
};

class TOutputWriter {
public:
    // Outputs handed over and not yet collected, at most; and their bytes, at most, unless
    // a single output is larger.
    static constexpr std::size_t kCapacity = 64;
    static constexpr std::size_t kMaxPendingBytes = 16 << 20;

    // `outputs` is used only by the writer's thread until everything is collected.
    explicit TOutputWriter(TRunOutputs& outputs);
    // Finishes the output in hand, drops the rest, and ends the thread.
    ~TOutputWriter();
    TOutputWriter(const TOutputWriter&) = delete;
    TOutputWriter& operator=(const TOutputWriter&) = delete;

    // Hands an output over: the expanded file is swapped out of `lines` (which gets the
    // storage of an earlier output back) and joined on the writer's thread. Not while Full().
    void Submit(const std::string& path, TSourceLines& lines, bool overwrite);

    // Handed over and not yet collected.
    std::size_t Pending() const { return submitted_ - collected_; }
    // No further output may be handed over before the oldest is collected.
    bool Full() const
    {
        return Pending() == kCapacity || (Pending() > 0 && pendingBytes_ > kMaxPendingBytes);
    }
    // True when the oldest pending output has been dealt with, so Collect would not wait.
    bool OldestDone();
    // Waits for the oldest pending output and gives what became of it. Pending() > 0.
    TOutputOutcome Collect();

private:
    struct TSlot {
        std::string path;
        TSourceLines lines;  // kept between uses, so its storage is reused
        bool overwrite = false;
        TOutputOutcome outcome;
    };

    void Work();
    TSlot& SlotOf(std::size_t n) { return slots_[n % kCapacity]; }

    TRunOutputs& outputs_;
    TSlot slots_[kCapacity];
    // Counters of outputs since the start: handed over, dealt with by the thread, collected.
    // submitted_ and collected_ belong to the run's thread; done_ is shared under mutex_.
    std::size_t submitted_ = 0;
    std::size_t collected_ = 0;
    std::size_t pendingBytes_ = 0;
    std::size_t done_ = 0;
    std::size_t queued_ = 0;  // submitted_ as the thread sees it, under mutex_
    bool failed_ = false;     // an output failed: the thread writes nothing more
    bool stop_ = false;
    // Waking a thread costs more than writing a small file, so the sleeping thread is woken
    // only for a few outputs at once, or when the run waits for one.
    bool sleeping_ = false;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::thread thread_;
};

} // namespace mivo
