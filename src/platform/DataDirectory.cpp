#include "platform/DataDirectory.h"

#include <system_error>

// The installed data directory seen from the installed program's directory; the build works it
// out from the install layout (GNUInstallDirs), so the two cannot drift apart.
#ifndef SHELFMAP_DATA_FROM_BIN
#define SHELFMAP_DATA_FROM_BIN "../share/shelfmap"
#endif

namespace shelfmap {

std::vector<std::filesystem::path> DataDirectories(const std::filesystem::path& programDirectory) {
    return {programDirectory, (programDirectory / SHELFMAP_DATA_FROM_BIN).lexically_normal()};
}

std::filesystem::path FindDataDirectory(const std::filesystem::path& programDirectory,
                                        std::string_view fileName) {
    for (const auto& directory : DataDirectories(programDirectory)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(directory / fileName, ec)) return directory;
    }
    return programDirectory;
}

} // namespace shelfmap
