#include "project/log_list.h"

#include <algorithm>

namespace mivo {

void TLogList::Append(std::initializer_list<std::string_view> parts)
{
    lines_.Append(parts);
    Notify(TChange::Appended, lines_.Count() - 1);
}

void TLogList::AppendToBoth(TLogList& first, TLogList& second,
                            std::initializer_list<std::string_view> parts)
{
    first.lines_.Append(parts);
    second.lines_.AppendFrom(first.lines_, first.lines_.Count() - 1);
    const std::size_t inFirst = first.lines_.Count() - 1;
    const std::size_t inSecond = second.lines_.Count() - 1;
    first.Notify(TChange::Appended, inFirst);
    second.Notify(TChange::Appended, inSecond);
}

void TLogList::Clear()
{
    lines_.Clear();
    ++resets_;
    Notify(TChange::Reset, 0);
}

void TLogList::Assign(TLogLines lines)
{
    lines_ = std::move(lines);
    ++resets_;
    Notify(TChange::Reset, 0);
}

int TLogList::AddListener(TListener listener)
{
    const int id = nextId_++;
    listeners_.push_back(std::make_unique<TEntry>(TEntry{id, std::move(listener)}));
    return id;
}

void TLogList::RemoveListener(int id)
{
    for (auto& entry : listeners_)
        if (entry->id == id) {
            // The listener may be the one running now: it is destroyed once the list has
            // finished telling, and until then skipped.
            entry->removed = true;
        }
    if (telling_ == 0)
        DropRemoved();
    else
        removedWhileTelling_ = true;
}

void TLogList::DropRemoved()
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const auto& entry) { return entry->removed; }),
                     listeners_.end());
    removedWhileTelling_ = false;
}

void TLogList::Notify(TChange change, std::size_t first)
{
    // Called for every log line: no copy of the listeners. Those added meanwhile wait for the
    // next change; the index keeps working however the vector grows.
    struct TTelling {
        TLogList& list;
        explicit TTelling(TLogList& l) : list(l) { ++list.telling_; }
        ~TTelling()
        {
            if (--list.telling_ == 0 && list.removedWhileTelling_)
                list.DropRemoved();
        }
    } telling(*this);
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TEntry& entry = *listeners_[i];
        if (!entry.removed && entry.listener)
            entry.listener(change, first);
    }
}

} // namespace mivo
