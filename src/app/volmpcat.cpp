// volmpcat: the Shelfmap desktop program. `volmpcat [catalog.cat]`
#include "frame/gui/StartUp.h"
#include "platform/OpenFileLimit.h"

#include <QApplication>

int main(int argc, char** argv) {
    shelfmap::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    return shelfmap::RunVolmpcat(application, application.arguments().mid(1), QCoreApplication::applicationDirPath());
}
