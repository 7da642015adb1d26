// A log as data: the lines of lbLog or lbLast. The list boxes of the window are views of it;
// the unattended run prints it. Listeners hear of every change so views can follow in batches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/text_helpers.h"

namespace mivo {

class TLogList {
public:
    enum class TChange { Appended, Reset };
    // Appended: `first` is the index of the first new line. Reset: the whole list changed.
    using TListener = std::function<void(TChange change, std::size_t first)>;

    const TStringList& Lines() const { return lines_; }
    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t i) const { return lines_[i]; }

    void Append(std::string line);
    void Clear();
    void Assign(TStringList lines);

    // Returns an id for RemoveListener.
    int AddListener(TListener listener);
    void RemoveListener(int id);

private:
    void Notify(TChange change, std::size_t first);

    TStringList lines_;
    std::vector<std::pair<int, TListener>> listeners_;
    int nextId_ = 1;
};

} // namespace mivo
