#pragma once
// DOS find first / find next over a directory of a drive.
//
// The search path is a DOS path whose last component is a pattern ("a:\DIR\*.*", "a:*.ZIP",
// "*.*" on the current drive's current directory). Entries come in the order the directory is
// read. Normal files always match; hidden (0x02), system (0x04) and directory (0x10) entries
// only when the mask holds their bit. In the root, a mask with the volume-label bit (0x08) also
// gives the volume label first, and the mask 0x08 alone gives nothing else. Outside the root
// "." and ".." come first when directories are asked for. When nothing (more) matches the
// result is 18; 3 when the directory is missing, 15 for an unknown drive.
//
// Symbolic links and other entries that are not regular files or directories show as files of
// size 0 (with the link's own date); they are never followed, so no directory is walked twice.

#include <cstdint>
#include <memory>
#include <string>

namespace shelfmap {

constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;
constexpr uint8_t kAttrAll = 0x3F;

struct DosFindState;

// One found entry, and the state of the search (what DOS keeps in its transfer area).
struct DosFindData {
    std::string name;     // the DOS name: README.TXT, MYNOTE~1.TXT, the label BACKUPDI.SK1
    std::string realName; // the Linux name behind it (empty for the volume label)
    uint8_t attributes = 0;
    uint32_t stamp = 0;   // packed DOS date-time of the last change, local time
    int32_t size = 0;     // bytes; 2147483647 for larger files; 0 for directories and links
    int64_t realSize = 0; // the same without the 31-bit cap
    std::shared_ptr<DosFindState> state;
};

int DosFindFirst(const std::string& pattern, uint8_t attributes, DosFindData& found);
int DosFindNext(DosFindData& found);

} // namespace shelfmap
