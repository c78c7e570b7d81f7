// volmpcat: the Shelfmap desktop program. `volmpcat [catalog.cat]`
#include "frame/gui/LookBundle.h"
#include "frame/gui/StartUp.h"
#include "platform/DataDirectory.h"
#include "platform/OpenFileLimit.h"

#include <QApplication>

int main(int argc, char** argv) {
    shelfmap::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    // The look bundle lies beside the program in the build folder and in the shared data
    // directory of an installed package.
    const std::string programDirectory = QCoreApplication::applicationDirPath().toStdString();
    const QString lookDirectory = QString::fromStdString(
        shelfmap::FindDataDirectory(programDirectory, shelfmap::kLookBundleName).string());
    return shelfmap::RunVolmpcat(application, application.arguments().mid(1), lookDirectory);
}
