#include "app/display.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <vector>

namespace mivo {

namespace {

struct THeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<THeldMessage>* heldMessages = nullptr;

// While the platform is chosen, Qt reports each one it could not use, and the offscreen one
// has complaints of its own; they are held back, and dropped when the display did not answer:
// the program then says in one line of its own what that means.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    heldMessages->push_back({type, text});
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.contains("offscreen") || platforms.contains("minimal"))
        return std::make_unique<QApplication>(argc, argv);  // drawing nowhere, on purpose
    if (!HasDisplay())
        return nullptr;
    if (platforms.isEmpty()) {
        const bool x11 = !qgetenv("DISPLAY").isEmpty();
        const bool wayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
        if (wayland && (!x11 || qgetenv("XDG_SESSION_TYPE") == "wayland"))
            platforms = x11 ? "wayland;xcb" : "wayland";
        else
            platforms = wayland ? "xcb;wayland" : "xcb";
    }
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // Qt ends the program when its platform cannot connect. Given offscreen as the last of a
    // list it starts on that instead, which tells that the display named did not answer.
    qputenv("QT_QPA_PLATFORM", platforms + ";offscreen");
    std::vector<THeldMessage> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    // Programs started from here (RUN, the desktop's openers) get the platform as it was.
    if (chosen.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", chosen);
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return nullptr;
    for (const THeldMessage& message : held)
        previousHandler(message.type, QMessageLogContext(), message.text);
    // Lets a Wayland desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("mivotextgen"));
    return app;
}

} // namespace mivo
