#pragma once
#include <string>

namespace shelfmap {

// Result codes of ExpandCompanion besides 0 (success) and the DOS codes of failed opens,
// creates and writes (5 for a write that stored fewer bytes than asked).
inline constexpr int kExpandSameFile = 6000;
inline constexpr int kExpandNoMemory = 8;
inline constexpr int kExpandBadFormat = 11;

// True when both names lead to the same file (same device and inode). A name that cannot be
// looked up is not the same file as anything.
bool IsSameFile(const std::string& a, const std::string& b);

// Expands the compressed companion file `source` into `destination`, which is created afresh
// (truncated when it exists). Returns 0 or an error code as above. On any error after the work
// area was allocated, `destination` is deleted; when the two names are the same file or the
// work area cannot be had, nothing is touched (deleting would lose the source).
int ExpandCompanion(const std::string& source, const std::string& destination);

} // namespace shelfmap
