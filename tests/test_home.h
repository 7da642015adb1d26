// A test's own home: HOME and XDG_CONFIG_HOME point into a folder of the test for as long as
// the object lives, so no test reads or writes a user's settings, and both are as they were
// afterwards (unset again when they were unset).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mivo::test {

class TTestHome {
public:
    // `home` becomes HOME unless empty (only the settings folder moves); `config` becomes
    // XDG_CONFIG_HOME.
    TTestHome(const QString& home, const QString& config)
        : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")), setHome_(!home.isEmpty())
    {
        if (setHome_)
            qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    ~TTestHome()
    {
        if (setHome_)
            Restore("HOME", oldHome_);
        Restore("XDG_CONFIG_HOME", oldConfig_);
    }
    TTestHome(const TTestHome&) = delete;
    TTestHome& operator=(const TTestHome&) = delete;

private:
    static void Restore(const char* name, const QByteArray& old)
    {
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    }

    QByteArray oldHome_;
    QByteArray oldConfig_;
    bool setHome_;
};

} // namespace mivo::test
