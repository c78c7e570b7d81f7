#include "launcher/Stagerun.h"

#include "launcher/DosError.h"
#include "launcher/ErrorMessage.h"
#include "launcher/Expansion.h"
#include "launcher/LauncherPaths.h"
#include "launcher/StartAndWait.h"
#include "launcher/TempProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelfmap {

namespace {

int Fail(int dosError, const std::string& detail = {}) {
    ReportLauncherError(dosError, detail);
    return kStagerunFailedStatus;
}

// The DOS code alone does not say which file was missing or refused: the user is told the
// companion's full path as well, and what went wrong with it.
std::string CompanionDetail(const std::string& companionPath, const char* problem) {
    return companionPath + ": " + problem;
}

} // namespace

int RunStagerun(int argc, char** argv) {
    // Whoever started us may have left SIGCHLD ignored, which would make the wait unreliable.
    std::signal(SIGCHLD, SIG_DFL);

    const std::string self = OwnProgramPath();
    if (self.empty()) return Fail(launcher::DosErrorFromErrno(errno));
    // The expanded program runs in the launcher's directory, where an installer expects the
    // rest of its files. The companion is opened by its full path, so a failure here changes
    // nothing else.
    if (::chdir(LauncherDirectory(self).c_str()) != 0) {
    }

    // The companion is opened and checked before the temporary program is made: a companion
    // that is no program at all is refused without anything to clean up, and a FIFO that
    // would never end cannot keep us waiting with the temporary program left behind.
    int dosError = 0;
    const std::string companionPath = CompanionFilePath(self);
    const int companion = OpenCompanion(companionPath, dosError);
    if (companion < 0) {
        const int why = errno;
        return Fail(dosError,
                    CompanionDetail(companionPath, why != 0 ? std::strerror(why) : "not a regular file"));
    }
    const std::string program = CreateTempProgram(dosError);
    if (program.empty()) {
        ::close(companion);
        return Fail(dosError, CompanionDetail(companionPath, "no temporary program could be made for it"));
    }
    const int result = ExpandCompanion(companion, program);
    ::close(companion);
    if (result != 0) {
        return Fail(result, CompanionDetail(companionPath, result == kExpandBadFormat
                                                               ? "damaged, or not a packed program"
                                                               : "could not be expanded"));
    }

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ProgramEnd end = StartAndWait(program, arguments);
    ::unlink(program.c_str());
    // An empty or damaged program cannot be started: the user hears why, as for a bad companion.
    if (end.dosError != 0)
        return Fail(end.dosError,
                    CompanionDetail(companionPath, "the program it holds could not be started"));
    return end.exitStatus;
}

} // namespace shelfmap
