// volmpcat: the Shelfmap desktop program. `volmpcat [catalog.cat]`
#include "frame/gui/StartUp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return shelfmap::RunVolmpcat(application, application.arguments().mid(1), QCoreApplication::applicationDirPath());
}
