// Writing a run's new outputs on a second thread while the run goes on with the next files.
//
// Only outputs the run expects to be new are handed over (those in a folder it has just made),
// and each is written as TRunOutputs::WriteIfFree writes: without a name, linked into place
// only while the name is free. The writer keeps the order of the posts, and a post it could not
// write stops it until the run has taken that post back and dealt with it itself, so what is on
// the disk is always what the run, writing file after file, would have written so far.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/run_lines.h"

namespace mivo {

class TOutputWriter {
public:
    TOutputWriter();
    // Drops the posts not yet written and ends the thread.
    ~TOutputWriter();
    TOutputWriter(const TOutputWriter&) = delete;
    TOutputWriter& operator=(const TOutputWriter&) = delete;

    // Whether a post can be made without waiting.
    bool HasRoom() const;
    // Hands over the finished file in `lines`, to be written to `path`; `lines` gets the
    // storage of an earlier post back. Only when HasRoom().
    void Post(const std::string& path, TSourceLines& lines);

    // The oldest post not yet taken back, once the writer is done with it; with `wait`, waits
    // for that, otherwise gives false when it is still being written (or there is none).
    struct TDone {
        bool written;             // false: the name was taken, or writing failed
        const std::string* path;  // valid until Release
        TSourceLines* lines;      // the same
    };
    bool Next(TDone& done, bool wait);
    // Takes back the post Next gave; a writer stopped at it goes on.
    void Release();
    // Posts not yet taken back.
    bool Busy() const { return posted_ != released_.load(std::memory_order_relaxed); }

private:
    static constexpr std::size_t Slots = 4;
    struct TSlot {
        std::string path;
        TSourceLines lines;
        bool written = false;
    };

    void Loop();
    // Waits until `ready()`: briefly by looking again and again (a file takes the other thread
    // some microseconds; waking a sleeping thread costs more than that), then asleep.
    template <typename TReady>
    void Await(TReady ready, std::atomic<bool>& sleeping);
    void Wake(std::atomic<bool>& sleeping);

    TSlot slots_[Slots];
    // Counts of posts: made (only the run's thread changes it), written or failed (only the
    // writer's) and taken back (only the run's).
    std::atomic<std::uint64_t> posted_{0};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> released_{0};
    std::atomic<bool> quit_{false};
    std::atomic<bool> writerSleeps_{false};
    std::atomic<bool> runSleeps_{false};
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::thread thread_;
};

} // namespace mivo
