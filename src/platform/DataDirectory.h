#pragma once
// Where the files the programs ship with (the look bundle) are found. In the build folder, or a
// copy run in place, they lie beside the program file; an installed package keeps them in
// <bin>/../share/shelfmap, wherever the package's root is (/usr, /usr/local, or a folder a
// package was unpacked into).

#include <filesystem>
#include <string_view>
#include <vector>

namespace shelfmap {

// The directories looked at, in order: programDirectory, then the installed data directory
// relative to it.
std::vector<std::filesystem::path> DataDirectories(const std::filesystem::path& programDirectory);

// The first of DataDirectories(programDirectory) that holds fileName (a regular file, or a link to
// one); programDirectory itself when none does, so that what is missing is looked for where the
// build puts it.
std::filesystem::path FindDataDirectory(const std::filesystem::path& programDirectory,
                                        std::string_view fileName);

} // namespace shelfmap
