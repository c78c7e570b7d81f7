// volmpcat: the Shelfmap desktop program. `volmpcat [catalog.cat]`
#include "frame/gui/LookBundle.h"
#include "frame/gui/StartUp.h"
#include "platform/DataDirectory.h"
#include "platform/OpenFileLimit.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char kUsage[] =
    "Usage: volmpcat [CATALOG.cat]\n"
    "\n"
    "The Shelfmap disk cataloguer for the desktop. With CATALOG.cat that catalog is opened at\n"
    "the start; the arguments are joined by blanks into one file name, so a name with blanks\n"
    "need not be quoted. For the command line without a display, see shelfmap --help.\n"
    "\n"
    "Options:\n"
    "  -h, --help     this help\n"
    "  --version      the program's name and version\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are taken as by every Qt program.\n";

// --help and --version answer on standard output before anything needs a display, so that they
// work on a text console and over ssh as they do for every other program.
bool AnsweredWithoutDisplay(int argc, char** argv, int& status) {
    if (argc != 2) return false;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsage, stdout);
    } else if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("volmpcat " SHELFMAP_RELEASE_TEXT "\n", stdout);
    } else {
        return false;
    }
    status = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("volmpcat: could not write the output\n", stderr);
        status = 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (int status = 0; AnsweredWithoutDisplay(argc, argv, status)) return status;
    shelfmap::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    // The look bundle lies beside the program in the build folder and in the shared data
    // directory of an installed package.
    const std::string programDirectory = QCoreApplication::applicationDirPath().toStdString();
    const QString lookDirectory = QString::fromStdString(
        shelfmap::FindDataDirectory(programDirectory, shelfmap::kLookBundleName).string());
    return shelfmap::RunVolmpcat(application, application.arguments().mid(1), lookDirectory);
}
