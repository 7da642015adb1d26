// The environment the built program is started in by the tests that run it unattended: no
// display, and HOME and XDG_CONFIG_HOME inside the test's folder, so no user's settings are read
// or written.
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <string>

namespace mivo::test {

// `root` ends in "/"; the home folder is root + "home".
inline QProcessEnvironment ProgramEnvironment(const std::string& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("HOME", QString::fromStdString(root + "home"));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(root + "home/.config"));
    env.insert("LC_ALL", "C.UTF-8");
    return env;
}

} // namespace mivo::test
