#include "base/folder_listing.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace mivo {

TFolderListing::TFolderListing(const std::string& folder)
    : dir_(::opendir(folder.empty() ? "." : folder.c_str()))
{
}

TFolderListing::~TFolderListing()
{
    if (dir_)
        ::closedir(dir_);
}

bool TFolderListing::Id(TId& id) const
{
    struct stat self {};
    if (!dir_ || ::fstat(::dirfd(dir_), &self) != 0)
        return false;
    id = {self.st_dev, self.st_ino};
    return true;
}

bool TFolderListing::Next(const char*& name, TKind& kind)
{
    if (!dir_)
        return false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir_);
        if (!entry) {
            broken_ = errno != 0;
            return false;
        }
        name = entry->d_name;
        if (name[0] == '.')
            continue;
        switch (entry->d_type) {
        case DT_REG:
            kind = TKind::File;
            return true;
        case DT_DIR:
            kind = TKind::Folder;
            return true;
        case DT_UNKNOWN:
        case DT_LNK:
            break;  // the file system does not say, or a link: ask with fstatat below
        default:
            kind = TKind::Other;  // devices, pipes and sockets
            return true;
        }
        struct stat st {};
        if (::fstatat(::dirfd(dir_), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            // A link to a file is a file; a link to a folder is never followed.
            if (::fstatat(::dirfd(dir_), name, &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
            kind = TKind::File;
        } else if (S_ISDIR(st.st_mode)) {
            kind = TKind::Folder;
        } else if (S_ISREG(st.st_mode)) {
            kind = TKind::File;
        } else {
            kind = TKind::Other;
        }
        return true;
    }
}

} // namespace mivo
