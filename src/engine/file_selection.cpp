#include "engine/file_selection.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "base/folder_listing.h"
#include "base/paths.h"
#include "engine/tag_values.h"

namespace mivo {

namespace {

// Steps shared by both mask kinds: "*.*" anywhere selects everything; otherwise the stars go
// and the separators become blanks.
bool StripMask(const std::string& mask, std::string& text)
{
    if (mask.find("*.*") != std::string::npos) {
        text = "*.*";
        return false;
    }
    text = ReplaceAllNoCase(mask, "*", "");
    text = ReplaceAllNoCase(text, ";", " ");
    return true;
}

// Trims, then halves runs of blanks twice (so up to four blanks in a row become one).
std::string TidyBlanks(const std::string& text)
{
    std::string result = Trim(text);
    result = ReplaceAllNoCase(result, "  ", " ");
    result = ReplaceAllNoCase(result, "  ", " ");
    return result;
}

bool ContainsNoCase(const std::string& text, std::string_view what)
{
    return FindNoCase(text, what) != std::string::npos;
}

using TFolderId = TFolderListing::TId;

class TWalker {
    struct TEntry {
        std::string name;
        bool folder;
    };

public:
    TWalker(const std::string& extensions, bool recurse, TWalkLimits* limits)
        : all_(extensions == "*.*"), extensions_(UpperCase(extensions)), recurse_(recurse),
          limits_(limits)
    {
        struct stat st {};
        if (limits_ && !limits_->skipFolder.empty() &&
            ::stat(limits_->skipFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            skip_ = TFolderId{st.st_dev, st.st_ino};
    }

    bool Walk(const std::string& folderIn, TStringList& list)
    {
        const std::string folder = WithBackslash(folderIn);
        // Nothing below a folder this long can be opened by its path.
        if (folder.size() >= PATH_MAX) {
            TooLong(folderIn);
            return true;
        }
        // The folder's entries are read, and the folder closed, before its sub-folders are
        // walked: the walk holds one folder open at a time, however deep the tree goes (2,000
        // open folders would run out of file descriptors and end the walk without a word).
        std::vector<TEntry> entries;
        TFolderId id{};
        bool known = false;
        {
            TFolderListing listing(folder);
            if (!listing.IsOpen())
                return true;  // a folder that cannot be opened simply yields no entries

            // A bind mount or a file-system loop could bring the walk back to a folder it is
            // already inside; symbolic links are never followed, so this is the only way round.
            known = listing.Id(id);
            if (known && skip_ && id == *skip_ && !active_.empty())
                return true;
            if (known && !active_.insert(id).second)
                return true;

            const char* name = nullptr;
            TFolderListing::TKind kind{};
            while (listing.Next(name, kind)) {
                if (kind == TFolderListing::TKind::Folder) {
                    if (recurse_)
                        entries.push_back({name, true});
                } else if (kind == TFolderListing::TKind::File) {
                    if (Matches(name))
                        entries.push_back({name, false});
                }
                // Devices, pipes and sockets count as system entries: never selected.
            }
            if (listing.Broken()) {
                // The walk of this folder broke off: its list cannot be trusted.
                if (known)
                    active_.erase(id);
                list.clear();
                return false;
            }
        }
        for (const TEntry& entry : entries) {
            if (entry.folder)
                Walk(folder + entry.name, list);
            else if (folder.size() + entry.name.size() >= PATH_MAX)
                TooLong(folder + entry.name);
            else
                list.push_back(folder + entry.name);
        }
        if (known)
            active_.erase(id);
        return true;
    }

private:
    void TooLong(const std::string& path)
    {
        if (limits_)
            limits_->tooLong.push_back(path);
    }

    bool Matches(const char* name) const
    {
        if (all_)
            return true;
        const std::string trimmed = Trim(name);
        const std::size_t dot = trimmed.rfind('.');
        if (dot == std::string::npos)
            return false;
        const std::string extension = UpperCase(std::string_view(trimmed).substr(dot));
        return extensions_.find(extension) != std::string::npos;
    }

    bool all_;
    std::string extensions_;
    bool recurse_;
    TWalkLimits* limits_;
    std::optional<TFolderId> skip_;
    std::set<TFolderId> active_;
};

void SortNoCase(TStringList& list)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);

    std::vector<QCollatorSortKey> keys;
    keys.reserve(list.size());
    for (const std::string& path : list)
        keys.push_back(collator.sortKey(QString::fromStdString(path)));

    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Paths that differ only in case compare equal in the collation; their byte order then
    // keeps the result the same from run to run.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = keys[a].compare(keys[b]);
        if (c != 0)
            return c < 0;
        return list[a] < list[b];
    });

    TStringList sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

} // namespace

bool IsEditorFile(const std::string& path)
{
    const std::string extension = PathExtension(path);
    for (const char* known : {".mgtemplate", ".mginc", ".mgboiler", ".mgcfg", ".mgplate"})
        if (extension == known)
            return true;
    return false;
}

std::string MaskExtensions(const std::string& mask)
{
    std::string text;
    if (!StripMask(mask, text))
        return text;
    if (ContainsNoCase(text, ".mginc"))
        text = ReplaceAllNoCase(text, ".mginc", "");
    if (ContainsNoCase(text, ".mgplate"))
        text = ReplaceAllNoCase(text, ".mgplate", "");
    if (!ContainsNoCase(text, ".mgtemplate"))
        text = " " + text + " .mgTemplate ";
    if (!ContainsNoCase(text, ".mgboiler"))
        text = " " + text + " .mgBoiler ";
    return TidyBlanks(text);
}

std::string CopyMaskExtensions(const std::string& mask)
{
    std::string text;
    if (!StripMask(mask, text))
        return text;
    return TidyBlanks(text);
}

bool FindFiles(const std::string& folder, const std::string& extensions, bool recurse,
               TStringList& list, TWalkLimits* limits)
{
    TWalker walker(extensions, recurse, limits);
    return walker.Walk(folder, list);
}

TStringList BuildFileList(TMaskKind kind, const std::string& mask, const std::string& folder,
                          bool recurse, TWalkLimits* limits)
{
    TStringList list;
    const std::string extensions =
        kind == TMaskKind::Process ? MaskExtensions(mask) : CopyMaskExtensions(mask);
    // No extension holds the empty list (every one starts with its dot): the usual empty
    // copy-only mask selects nothing, and the tree is not walked a second time to find that.
    if (extensions.empty())
        return list;
    FindFiles(folder, extensions, recurse, list, limits);
    if (kind == TMaskKind::Process)
        SortNoCase(list);
    return list;
}

} // namespace mivo
