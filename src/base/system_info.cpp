// The system questions, answered the Linux way: XDG folders, login and host names.

#include "base/system_info.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "base/file_read.h"
#include "base/paths.h"
#include "base/text_helpers.h"

namespace mivo {

namespace {

// Looks up folders and names in the environment, the password database and the user's
// user-dirs.dirs file, afresh on each call, with no result cached. ShellFolder matches the
// requested name, and the helpers above it go from a variable or file entry to a default below
// HomeFolder. An unset variable and an empty one look the same to them, so both lead to the
// fallback. No folder is created here, and only the TMPDIR one is checked to exist.
std::string EnvText(const char* name)
{
    return qEnvironmentVariable(name).toStdString();
}

std::string HomeFolder()
{
    std::string home = EnvText("HOME");
    if (home.empty())
        home = QDir::homePath().toStdString();
    return home;
}

// One of the XDG base folders: the variable when it holds an absolute path, else the folder
// below home. A relative value is invalid and ignored, as the XDG rules ask.
std::string XdgBaseFolder(const char* variable, std::string_view belowHome)
{
    std::string folder = EnvText(variable);
    // The empty test comes first so that folder[0] is a real character. With HOME=/home/u, an
    // XDG_CONFIG_HOME of "conf" is dropped and gives /home/u/.config.
    if (folder.empty() || folder[0] != '/')
        folder = WithBackslash(HomeFolder()) + std::string(belowHome);
    return folder;
}

std::string ConfigHome()
{
    return XdgBaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string DataHome()
{
    return XdgBaseFolder("XDG_DATA_HOME", ".local/share");
}

// Reads one entry of user-dirs.dirs: XDG_xxx_DIR="$HOME/..." or an absolute path. Empty when
// the file or the entry is missing.
std::string UserDirsEntry(std::string_view key)
{
    std::string data;
    if (ReadWholeFile(WithBackslash(ConfigHome()) + "user-dirs.dirs", data) != 0)
        return {};
    for (const std::string& raw : SplitLines(data)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t eq = line.find('=');
        // The key must equal everything before the "=", so a blank in front of the "=" makes the
        // line no match.
        if (eq == std::string::npos || std::string_view(line).substr(0, eq) != key)
            continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is replaced: with HOME=/home/u, "$HOME/Music" loses its first 5
        // characters and becomes /home/u/Music.
        if (value.rfind("$HOME", 0) == 0)
            value = HomeFolder() + value.substr(5);
        // The first line with the key decides: a relative value ends the search, and XdgUserFolder
        // then takes its fallback.
        if (value.empty() || value[0] != '/')
            return {};
        return value;
    }
    return {};
}

std::string XdgUserFolder(std::string_view key, std::string_view fallback)
{
    std::string folder = UserDirsEntry(key);
    if (folder.empty())
        folder = WithBackslash(HomeFolder()) + std::string(fallback);
    return folder;
}

} // namespace

std::string GetWindowsFolder()
{
    return {};
}

std::string GetTempFolder()
{
    // $TMPDIR when it names a folder, else /tmp, as the usual tools do.
    const QString tmp = qEnvironmentVariable("TMPDIR");
    if (!tmp.isEmpty() && QFileInfo(tmp).isDir())
        return WithBackslash(tmp.toStdString());
    return "/tmp/";
}

std::string GetUserNameText()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null, so
    // both are tested before the name is read. The name points into buffer and is copied into the
    // result before buffer goes away.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name && *found->pw_name)
        return found->pw_name;
    std::string name = EnvText("USER");
    return name.empty() ? EnvText("LOGNAME") : name;
}

std::string GetComputerNameText()
{
    std::array<char, 256> buffer{};
    // gethostname need not end a shortened name with a NUL. Passing one byte less than the
    // zero-filled buffer holds keeps its last byte as the terminator.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0)
        return {};
    return buffer.data();
}

std::string ShellFolder(std::string_view name)
{
    struct TUserFolder {
        std::string_view name;
        std::string_view key;
        std::string_view fallback;
    };
    static constexpr TUserFolder UserFolders[] = {
        {"Personal", "XDG_DOCUMENTS_DIR", "Documents"},
        {"Desktop", "XDG_DESKTOP_DIR", "Desktop"},
        {"My Music", "XDG_MUSIC_DIR", "Music"},
        {"My Pictures", "XDG_PICTURES_DIR", "Pictures"},
        {"My Video", "XDG_VIDEOS_DIR", "Videos"},
        {"Templates", "XDG_TEMPLATES_DIR", "Templates"},
    };
    for (const auto& folder : UserFolders)
        if (SameTextNoCase(name, folder.name))
            return WithBackslash(XdgUserFolder(folder.key, folder.fallback));

    if (SameTextNoCase(name, "AppData"))
        return WithBackslash(ConfigHome());
    if (SameTextNoCase(name, "Cache"))
        return WithBackslash(XdgBaseFolder("XDG_CACHE_HOME", ".cache"));
    if (SameTextNoCase(name, "Fonts"))
        return WithBackslash(DataHome()) + "fonts/";
    if (SameTextNoCase(name, "Start Menu") || SameTextNoCase(name, "Programs"))
        return WithBackslash(DataHome()) + "applications/";
    if (SameTextNoCase(name, "Startup"))
        return WithBackslash(ConfigHome()) + "autostart/";
    return "/";
}

} // namespace mivo
