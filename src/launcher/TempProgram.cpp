/*
 * Prepares the file that the packed program is expanded into. CreateTempProgram takes the place
 * from TempDirectory, lets mkstemp pick a free name there and returns the path; from then on the
 * caller has to delete the file.
 */
#include "launcher/TempProgram.h"

#include "launcher/DosError.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shelfmap {

namespace {
constexpr char kTempPrefix[] = "INS";
constexpr mode_t kProgramMode = S_IRWXU;
} // namespace

std::string TempDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        struct stat st {};
        if (::stat(fromEnvironment, &st) == 0 && S_ISDIR(st.st_mode)) {
            std::string directory = fromEnvironment;
            // Stops at one character, so "/" stays "/" while "/var/tmp//" becomes "/var/tmp".
            while (directory.size() > 1 && directory.back() == '/')
                directory.pop_back();
            return directory;
        }
    }
    return "/tmp";
}

std::string CreateTempProgram(int& dosError) {
    std::string directory = TempDirectory();
    if (directory != "/") directory += '/';
    const std::string pattern = directory + kTempPrefix + "XXXXXX";
    // mkstemp writes the name it picked over the six X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        dosError = launcher::DosErrorFromErrno(errno);
        return {};
    }
    // mkstemp gives no execute permission, without which execv would refuse the program.
    if (::fchmod(fd, kProgramMode) != 0) {
        // Taken before close and unlink, which may change errno.
        dosError = launcher::DosErrorFromErrno(errno);
        ::close(fd);
        ::unlink(name.data());
        return {};
    }
    // Closed at once: the expansion opens it by name, and a program cannot be started while a
    // descriptor holds it open for writing.
    ::close(fd);
    dosError = 0;
    return name.data();
}

} // namespace shelfmap
