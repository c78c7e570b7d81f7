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

// Opens the companion file `source` for reading. Only a regular file is a companion: anything
// else (a FIFO, a directory, a device) is refused with kExpandBadFormat without ever waiting on
// it. Returns the descriptor (close-on-exec), or -1 with dosError set and errno telling why the
// system refused it (0 when the file was opened but is no regular file).
int OpenCompanion(const std::string& source, int& dosError);

// Expands the compressed companion file `source` into `destination`, which is created afresh
// (truncated when it exists). Returns 0 or an error code as above. On an error `destination` is
// deleted, except when the two names are the same file or the work area cannot be had: then
// nothing is touched (deleting would lose the source).
int ExpandCompanion(const std::string& source, const std::string& destination);

// The same from a companion already opened with OpenCompanion (read from its current position,
// which must be the start; the caller keeps and closes the descriptor).
int ExpandCompanion(int sourceFd, const std::string& destination);

} // namespace shelfmap
