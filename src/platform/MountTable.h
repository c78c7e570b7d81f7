#pragma once
// The machine's mount table and file-system labels, as the drive layer reads them. The places
// are fixed on Linux; tests point them at files of their own.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

struct MountEntry {
    std::string device;     // first field, e.g. /dev/sdb1
    std::string mountPoint; // second field, with the kernel's \040-style escapes undone
    std::string type;       // third field, e.g. vfat
};

// The entries of a mount table text in the /proc/self/mounts format, in file order.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// True for the file-system types that hold no user files (proc, sysfs, cgroup, tmpfs, ...).
bool IsVirtualFileSystem(std::string_view type);

struct SystemPlaces {
    std::filesystem::path mountTable = "/proc/self/mounts";
    std::filesystem::path labelDirectory = "/dev/disk/by-label"; // udev's label links
};
// The places in use (tests may change them).
SystemPlaces& SystemPlacesInUse();

// The whole text of a small system file, or empty when it cannot be read.
std::string ReadSystemFile(const std::filesystem::path& file);

// The label of the file system mounted exactly at dir, as udev names it (its \xNN escapes
// undone); empty when nothing is mounted there or the file system has no label.
std::string FileSystemLabelAt(const std::filesystem::path& dir);

} // namespace shelfmap
