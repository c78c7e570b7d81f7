#pragma once
// What a scan under way has done so far, counted and worded once for every front end: the
// desktop's status line and the command line's progress line show the same figures.
//
// The tally counts the records the catalog gets (not the texts reported, which are meant for a
// person): a file counts once with its size, a directory not at all, and an archive's members
// not again, since the archive counted with its own size.

#include <cstdint>
#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

class ScanTally {
public:
    // Counts what catalog gets from now on (the staging catalog of an update is followed too).
    void Follow(const Catalog& catalog);
    // Counts the records added since the last call.
    void Count();
    int64_t Files() const { return files_; }
    int64_t Bytes() const { return bytes_; }

private:
    const FileRecord* next_ = nullptr; // the first record not counted yet
    int64_t files_ = 0;
    int64_t bytes_ = 0;
};

// "12 files, 34567 bytes, 120 files/s, a:\DOCS": sizes from 10^6 bytes on in MB, GB or TB with
// one decimal; the rate left out when filesPerSecond is negative, the folder when it is empty;
// the folder's control characters shown as "?".
std::string ScanProgressText(int64_t files, int64_t bytes, double filesPerSecond, const std::string& folder);

// The folder the scan is in now, for the progress line: the drive's own directory and the real
// names below it, "/" between them ("/media/me/STICK/photos/2024"), when realPath; else the DOS
// path with real names ("a:\photos\2024"). Empty when the drive layer cannot tell.
std::string CurrentScanFolder(bool realPath);

} // namespace shelfmap
