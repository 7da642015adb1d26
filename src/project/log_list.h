// A log as data: the lines of lbLog or lbLast. The list boxes of the window are views of it;
// the unattended run prints it. Listeners hear of every change so views can follow in batches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_helpers.h"
#include "project/log_lines.h"

namespace mivo {

class TLogList {
public:
    enum class TChange { Appended, Reset };
    // Appended: `first` is the index of the first new line. Reset: the whole list changed.
    using TListener = std::function<void(TChange change, std::size_t first)>;

    // The lines where they are; the views stay valid until the list is cleared or assigned.
    const TLogLines& Items() const { return lines_; }
    // A copy of the lines, for exports and checks.
    TStringList Lines() const { return lines_.ToList(); }
    std::size_t Count() const { return lines_.Count(); }
    bool Empty() const { return lines_.Empty(); }
    std::string_view operator[](std::size_t i) const { return lines_[i]; }

    void Append(std::string_view line) { Append({line}); }
    // One line made of `parts`, one after the other.
    void Append(std::initializer_list<std::string_view> parts);
    // The same line to both lists, stored once; each list's listeners hear of it when both
    // hold it, `first`'s first.
    static void AppendToBoth(TLogList& first, TLogList& second,
                             std::initializer_list<std::string_view> parts);
    void Clear();
    void Assign(TLogLines lines);
    // How often the list was cleared or assigned: while this stays, lines were only appended.
    std::uint64_t Resets() const { return resets_; }

    // Returns an id for RemoveListener. A listener may remove itself, or any other, while it
    // is told; one added while the list tells its listeners hears the next change.
    int AddListener(TListener listener);
    void RemoveListener(int id);

private:
    struct TEntry {
        int id;
        TListener listener;
        bool removed = false;
    };
    void Notify(TChange change, std::size_t first);
    void DropRemoved();

    TLogLines lines_;
    // Entries do not move while the list is told, however many are added meanwhile.
    std::vector<std::unique_ptr<TEntry>> listeners_;
    int nextId_ = 1;
    int telling_ = 0;  // depth of Notify calls under way
    bool removedWhileTelling_ = false;
    std::uint64_t resets_ = 0;
};

} // namespace mivo
