#include "ui/main/start_window.h"

#include <QApplication>
#include <QLabel>

namespace mivo {

int RunMainWindow(int& argc, char** argv, const TCommandLine& /*commandLine*/)
{
    QApplication app(argc, argv);
    QLabel placeholder("mivoTextGen");
    placeholder.show();
    return app.exec();
}

} // namespace mivo
