// The run's source files, read and split on a thread of their own a few files ahead of the run.
//
// Used only where no output can be a source (the run checks the trees first), so a file read
// ahead holds what the run would read at its turn, unless something outside the run changes
// it meanwhile: the run forgets what was read ahead whenever it has let the outside act (a
// prompt, a program opened). A symbolic link is not read ahead: it may point at an output
// still being written, so the run reads it itself once its outputs are in place.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/run_lines.h"

namespace mivo {

class TSourceReader {
public:
    // Files read ahead of the run, at most; and their bytes, at most, unless a single file
    // is larger.
    static constexpr std::size_t kAhead = 16;
    static constexpr std::size_t kMaxAheadBytes = 8 << 20;

    // `paths`: every file the run will take, in the order it takes them; the strings must
    // outlive the reader.
    explicit TSourceReader(std::vector<const std::string*> paths);
    ~TSourceReader();
    TSourceReader(const TSourceReader&) = delete;
    TSourceReader& operator=(const TSourceReader&) = delete;

    // The next file in order, read and split, swapped into `lines` (whose storage is kept for
    // a later file); read here when the thread is not at it, so the run hardly ever waits. False for a symbolic link: nothing was read. Throws TRunFileError as
    // TSourceLines::Read does for a file that cannot be read.
    bool TakeNext(TSourceLines& lines);

    // Drops what was read ahead; the files after the last one taken are read again.
    void Forget();

private:
    struct TSlot {
        TSourceLines lines;
        bool link = false;
        std::string error;
    };

    void Work();
    bool MayRead() const;

    const std::vector<const std::string*> paths_;
    TSlot slots_[kAhead];
    // Under mutex_: files handed to the run, files read (slots hold [taken_, read_)), and a
    // count of Forget calls, so a read that was under way when they were dropped is not kept.
    std::size_t taken_ = 0;
    std::size_t read_ = 0;
    std::size_t aheadBytes_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
    bool reading_ = false;  // the thread is reading file read_
    // Waking a thread costs more than reading a small file, so the sleeping thread is woken
    // only when half the files ahead were taken, or when the run waits for one.
    bool sleeping_ = false;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable ready_;
    std::thread thread_;
};

} // namespace mivo
