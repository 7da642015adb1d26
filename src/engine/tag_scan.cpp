/*
 * Looks text up against two tables, the names written between two "#" marks and the directive
 * markers that follow a single one, ignoring letter case. A scan walks from mark to mark,
 * upper-cases what stands between neighbours into one shared buffer and records which names and
 * markers it met. The query methods then answer from that record without reading the text again,
 * so they describe the last text scanned. Names are found through a hash table built once at first
 * use; lookups from outside must bring an upper-cased name and the same hash the table was built
 * with.
 */
#include "engine/tag_scan.h"

#include <array>
#include <cstring>

#include "base/text_helpers.h"

namespace mivo {

namespace {

// The position in this table is the TFixedTag number, so the order must follow the enum exactly.
// The letter case here is only how a tag is written out; the index upper-cases the names, so
// "#windir#" is found as "WINDIR".
constexpr std::array<std::string_view, ftFixedTagCount> FixedTags = {
    "#TITLE#", "#AUTHOR#", "#SUBJECT#", "#EMAIL#", "#WEBSITE#", "#COPYWRITE#", "#TAGLINE#",
    "#CREATED#", "#MODIFED#", "#TAGS#", "#SOURCEDIR#", "#DESTDIR#", "#SOURCEFILE#",
    "#SOURCEEXT#", "#SOURCEPATH#", "#SOURCEFILEPART#", "#DESTFILE#", "#DESTEXT#", "#DESTPATH#",
    "#DESTFILEPART#", "#BOILERNAME#", "#MASK#",
    "#NOTES#",
    "#windir#", "#tempdir#", "#tempfile#", "#appdata#", "#desktop#", "#personal#", "#startup#",
    "#fonts#", "#history#", "#recent#", "#startmenu#", "#favorites#", "#cache#", "#cookies#",
    "#mymusic#", "#mypictures#", "#myvideo#", "#programs#", "#sendto#", "#templates#",
    "#sysdrive#", "#sd#", "#user#", "#computer#", "#stamp#", "#datetime#", "#time#", "#date#",
    "#day#", "#month#", "#year#", "#daymonthyear#", "#yearmonthday#", "#hour#", "#hourmin#",
    "#hourminute#", "#minute#", "#second#", "#dayofweek#", "#comma#", "#semicolon#", "#at#",
    "#perc#", "#HASH#",
    "#VAR0#", "#VAR1#", "#VAR2#", "#VAR3#", "#VAR4#", "#VAR5#", "#VAR6#", "#VAR7#", "#VAR8#",
    "#VAR9#",
};

// Indexed by TDirectiveKind, so the order must follow that enum. No marker is the beginning of
// another: "#PROMPT=" and "#PROMPTFILE" part at the seventh letter place, where one has "=".
constexpr std::array<std::string_view, dkDirectiveKindCount> Markers = {
    "#INCLUDE=", "#INCLUDEEXT=", "#RANDOM=", "#PROMPT=", "#PROMPTFILE", "#SHELL=", "#SETVAR=",
    "#FIELD=", "#EACHROW=",
};

// Longest name between the "#" marks of a fixed tag ("SOURCEFILEPART").
constexpr std::size_t LongestFixedName = 14;
// A marker after its "#" is at most 11 characters, each at most 4 bytes of UTF-8.
constexpr std::size_t MarkerBytes = 44;

constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) & 0x80)
            return false;
    return true;
}

// Must stay the same function as TagNameHash, since FindFixedTag is given hashes made by that one
// and compares them with the hashes made here.
constexpr std::uint32_t HashStep(std::uint32_t hash, char c)
{
    return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
}
constexpr std::uint32_t HashStart = 2166136261u;

// Upper-case name (without "#" marks) -> fixed tag: a small open-addressed table, because a
// lookup happens for every short piece of every line.
class TFixedTagIndex {
public:
    TFixedTagIndex()
    {
        for (int i = 0; i < ftFixedTagCount; ++i) {
            const std::string_view tag = FixedTags[static_cast<std::size_t>(i)];
            TSlot slot;
            slot.tag = i;
            slot.name = UpperCase(tag.substr(1, tag.size() - 2));
            slot.hash = HashStart;
            for (const char c : slot.name)
                slot.hash = HashStep(slot.hash, c);
            // Linear probing: a taken slot passes the entry on to the next, wrapping from 255 to
            // 0. The tags fill fewer than half of the 256 slots, so a free one is always found.
            std::size_t at = slot.hash & Mask;
            while (slots_[at].tag >= 0)
                at = (at + 1) & Mask;
            slots_[at] = std::move(slot);
        }
    }

    // `upper` is already upper-cased and `hash` its hash.
    int Find(std::string_view upper, std::uint32_t hash) const
    {
        // A free slot ends the search, because an entry would have been placed there at the
        // latest. The names are compared even when the hashes agree, as two names can share a
        // hash.
        for (std::size_t at = hash & Mask; slots_[at].tag >= 0; at = (at + 1) & Mask) {
            const TSlot& slot = slots_[at];
            if (slot.hash == hash && slot.name == upper)
                return slot.tag;
        }
        return -1;
    }

private:
    struct TSlot {
        int tag = -1;
        std::uint32_t hash = 0;
        std::string name;
    };
    // One less than a power of two, so that "& Mask" works as a modulo. The table must keep at
    // least one free slot, or a search for an unknown name would never end.
    static constexpr std::size_t Mask = 255;
    std::array<TSlot, Mask + 1> slots_;
};

const TFixedTagIndex& FixedTagIndex()
{
    static const TFixedTagIndex index;
    return index;
}

// True when the upper-cased `after` starts with the upper-case `prefix`.
bool StartsWithUpper(std::string_view upperAfter, std::string_view prefix)
{
    return upperAfter.size() >= prefix.size()
           && upperAfter.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::string_view FixedTagText(int tag)
{
    return FixedTags[static_cast<std::size_t>(tag)];
}

// A name over 14 bytes can't be a fixed tag and is turned away without touching the table.
int FindFixedTag(std::string_view upperName, std::uint32_t hash)
{
    static const TFixedTagIndex& index = FixedTagIndex();
    return upperName.size() > LongestFixedName ? -1 : index.Find(upperName, hash);
}

std::string_view DirectiveMarker(int kind)
{
    return Markers[static_cast<std::size_t>(kind)];
}

// The mark at `pos` is taken for granted, not checked, and `pos` must lie inside the text. For
// "#Include=x" with `pos` 0 and dkInclude, the head "Include=x" is folded letter by letter against
// "INCLUDE=" and matches.
bool MarkerAt(std::string_view text, std::size_t pos, int kind)
{
    const std::string_view name = Markers[static_cast<std::size_t>(kind)].substr(1);
    const std::string_view head = text.substr(pos + 1, MarkerBytes);
    if (IsAscii(head)) {
        if (head.size() < name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (AsciiUpper(head[i]) != name[i])
                return false;
        return true;
    }
    // Folding outside ASCII can change the number of bytes, so the head is folded whole before it
    // is compared.
    return StartsWithUpper(UpperCase(head), name);
}

// Each mark ends one piece and starts the next: "a#b#c#" gives the pieces "b" and "c", whichever
// marks an expansion would pair. Text after the last mark is no piece, but it is still checked for
// a directive, which needs no closing mark.
void TTagScan::Run(std::string_view text)
{
    fixed_.reset();
    directives_ = 0;
    upper_.clear();
    pieces_.clear();

    const char* data = text.data();
    const std::size_t size = text.size();
    const void* hit = std::memchr(data, '#', size);
    while (hit) {
        const std::size_t p = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        const void* next = std::memchr(data + p + 1, '#', size - p - 1);
        const std::size_t end =
            next ? static_cast<std::size_t>(static_cast<const char*>(next) - data) : size;
        const std::string_view after = text.substr(p + 1, end - p - 1);
        CheckMarkers(after);
        if (next)
            AddPiece(after);
        hit = next;
    }
}

bool TTagScan::HasPiece(std::string_view upperName) const
{
    if (disabled_)
        return true;
    for (const auto& [offset, length] : pieces_)
        if (length == upperName.size()
            && std::memcmp(upper_.data() + offset, upperName.data(), length) == 0)
            return true;
    return false;
}

// Appends the folded piece to `upper_` and sets its bit if it is a fixed tag. An empty piece, from
// "##", is recorded too, with length 0.
void TTagScan::AddPiece(std::string_view piece)
{
    const std::size_t offset = upper_.size();
    std::uint32_t hash = HashStart;
    if (IsAscii(piece)) {
        upper_.resize(offset + piece.size());
        char* out = upper_.data() + offset;
        for (std::size_t i = 0; i < piece.size(); ++i)
            out[i] = AsciiUpper(piece[i]);
        // A longer piece keeps an unfinished hash, which is never used: the lookup below has the
        // same length limit.
        if (piece.size() <= LongestFixedName)
            for (std::size_t i = 0; i < piece.size(); ++i)
                hash = HashStep(hash, out[i]);
    } else {
        upper_ += UpperCase(piece);
        // Hashed whatever its length, since only the folded length decides whether the lookup
        // takes place.
        for (std::size_t i = offset; i < upper_.size(); ++i)
            hash = HashStep(hash, upper_[i]);
    }
    const std::size_t length = upper_.size() - offset;
    // Offsets, not views, because `upper_` may move its bytes when a later piece makes it grow.
    pieces_.emplace_back(offset, length);
    if (length <= LongestFixedName) {
        const int tag = FixedTagIndex().Find(std::string_view(upper_).substr(offset, length), hash);
        if (tag >= 0)
            fixed_.set(static_cast<std::size_t>(tag));
    }
}

// `after` ends before the next mark, and no marker holds a second "#", so none is missed by the
// cut.
void TTagScan::CheckMarkers(std::string_view after)
{
    if (after.empty())
        return;
    std::string_view head = after.substr(0, MarkerBytes);
    char first = AsciiUpper(head[0]);
    std::string folded;
    if (!IsAscii(head)) {
        folded = UpperCase(head);
        head = folded;
        // An ASCII head that starts with none of the markers' first letters is dropped at once. A
        // marker with a new first letter must be added to this test, or it would never be seen in
        // ASCII text.
        first = head[0];
    } else if (first != 'I' && first != 'R' && first != 'P' && first != 'S' && first != 'F' &&
               first != 'E') {
        return;
    }
    char buffer[MarkerBytes];
    if (folded.empty()) {
        for (std::size_t i = 0; i < head.size(); ++i)
            buffer[i] = AsciiUpper(head[i]);
        head = std::string_view(buffer, head.size());
    }
    for (int kind = 0; kind < dkDirectiveKindCount; ++kind) {
        const std::string_view marker = Markers[static_cast<std::size_t>(kind)];
        // One bit for each kind, read back by HasDirective: dkShell is 5, so "#shell=" sets bit 5,
        // the value 32.
        if (marker[1] == first && StartsWithUpper(head, marker.substr(1)))
            directives_ |= 1u << kind;
    }
}

} // namespace mivo
