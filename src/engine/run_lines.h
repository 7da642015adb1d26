// The lines of the source file a run is working on.
//
// Only a line holding a "#" can change: every tag and directive starts with one, and a line
// without one comes out of the tag engine as it went in. So the file is kept as read, with the
// place of each line, and only lines with a "#" get a text of their own, which the passes then
// replace. A file of a thousand plain lines costs one read, one scan and one write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

class TSourceLines {
public:
    // Reads `path` whole and splits it at CR, LF and CR LF; a last line without a line end is
    // kept. Throws TRunFileError (run_files.h) when the file cannot be read.
    void Read(const std::string& path);
    // The same for text already in memory (the editor's preview).
    void Assign(std::string_view bytes);

    std::size_t Count() const { return spans_.size(); }

    // The lines that hold a "#" when read, by their place in the file; the passes expand these.
    std::size_t TaggedCount() const { return taggedUsed_; }
    std::string& Tagged(std::size_t k) { return tagged_[k]; }

    // The text of line i as it is now.
    std::string_view Line(std::size_t i) const;

    // All lines, each (the last included) followed by CR LF.
    const std::string& Joined();

    // Forgets the file (the storage stays for the next one).
    void Release();

private:
    void Split();

    static constexpr std::size_t kUntagged = static_cast<std::size_t>(-1);
    struct TSpan {
        std::size_t offset;
        std::size_t length;
        std::size_t tagged;  // index into tagged_, or kUntagged
    };

    std::string bytes_;
    std::vector<TSpan> spans_;
    std::vector<std::string> tagged_;  // the first taggedUsed_ belong to the current file
    std::size_t taggedUsed_ = 0;
    std::string joined_;
};

} // namespace mivo
