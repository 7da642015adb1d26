// The entries of one folder, read with opendir/readdir, each told apart as a file, a folder or
// something else. Symbolic links are looked through only to files: a link to a folder counts
// as something else, so a walk built on this never follows one.
#pragma once

#include <dirent.h>
#include <string>
#include <sys/types.h>
#include <utility>

namespace mivo {

class TFolderListing {
public:
    enum class TKind { File, Folder, Other };
    // The device and inode of a folder: the same pair is the same folder, by any path.
    using TId = std::pair<dev_t, ino_t>;

    // Opens `folder` ("" is the current folder); IsOpen() is false when that failed.
    explicit TFolderListing(const std::string& folder);
    ~TFolderListing();
    TFolderListing(const TFolderListing&) = delete;
    TFolderListing& operator=(const TFolderListing&) = delete;

    bool IsOpen() const { return dir_ != nullptr; }
    // The open folder's identity (fstat); false when the system would not say.
    bool Id(TId& id) const;
    // The next entry, hidden ones (a name starting with ".", "." and ".." too) left out; false
    // at the end, and then Broken() tells whether reading stopped on an error.
    bool Next(const char*& name, TKind& kind);
    bool Broken() const { return broken_; }

private:
    DIR* dir_ = nullptr;
    bool broken_ = false;
};

} // namespace mivo
