#include "project/log_list.h"

#include <algorithm>

namespace mivo {

void TLogList::Append(std::string line)
{
    lines_.push_back(std::move(line));
    Notify(TChange::Appended, lines_.size() - 1);
}

void TLogList::Clear()
{
    lines_.clear();
    Notify(TChange::Reset, 0);
}

void TLogList::Assign(TStringList lines)
{
    lines_ = std::move(lines);
    Notify(TChange::Reset, 0);
}

int TLogList::AddListener(TListener listener)
{
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void TLogList::RemoveListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

void TLogList::Notify(TChange change, std::size_t first)
{
    // A listener may remove itself while it is told; work on a copy.
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
        if (entry.second)
            entry.second(change, first);
}

} // namespace mivo
