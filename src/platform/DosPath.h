#pragma once
// Inside the drive layer: resolving DOS paths under a drive's root, the DOS names of a
// directory's entries, and the attributes of an entry. The public services are in DosDrives.h,
// DosFind.h and DosFile.h.
//
// Resolution goes one component at a time from the drive's root, or from the drive's current
// directory, which is kept open (DirectoryChain.h); each directory is opened relative to the one
// before without following symbolic links, so no path can leave the root: ".." at the root stays
// there, and a name holding '/', NUL or a control character is refused.

#include "platform/DirectoryChain.h"
#include "platform/DosDrives.h"
#include "platform/DriveTable.h"
#include "platform/UniqueFd.h"

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace shelfmap {

// One directory's entries in the order the directory is read, with their DOS names.
struct DirectoryListing {
    DirectoryListing() = default;
    DirectoryListing(const DirectoryListing&) = delete; // the index points into dosNames
    DirectoryListing& operator=(const DirectoryListing&) = delete;

    std::vector<std::string> realNames;
    std::vector<unsigned char> types;  // d_type (DT_UNKNOWN when the file system does not say)
    std::vector<std::string> dosNames; // empty for an entry that got no DOS name

    // The entry holding a DOS name (upper case), or -1. The index behind it is made on the first
    // question: a find reads every entry in order and never asks.
    int64_t IndexOfDosName(std::string_view dosName) const;

private:
    mutable std::once_flag indexed_;
    mutable std::unordered_map<std::string_view, uint32_t> byDosName_;
};
using ListingPtr = std::shared_ptr<const DirectoryListing>;

// Lists an open directory. With fresh the directory is always read again; otherwise a listing
// read earlier is used while the directory is unchanged. When the directory is read, entriesRead
// (if given) sees the real names and types before the DOS names are worked out, so a caller can
// start work on the entries in the meantime.
using EntriesRead = std::function<void(const DirectoryListing&)>;
int ListDirectory(int dirFd, bool fresh, ListingPtr& listing, const EntriesRead& entriesRead = {});
// The same for a directory whose status (StatusAt with "") the caller has just asked.
int ListDirectory(int dirFd, const struct statx& self, bool fresh, ListingPtr& listing,
                  const EntriesRead& entriesRead = {});
// A listing is kept only when its directory was last changed at least this long before it was
// read (a change within the same clock tick would not show in the directory's times). Two
// seconds unless a test asks for less. Returns the previous value.
long long SetListingSettleTime(long long nanoseconds);

// A directory of a drive, open, and the way to it: the first `kept` levels of a base chain (the
// drive's current directory, or a chain of its own opened at the root for a path from the root
// and when the current directory is the root), then `added`.
struct DriveDirectory {
    const Drive* drive = nullptr;
    DirectoryHandle handle;
    dev_t rootDevice = 0;
    bool fromRoot = false; // the base is ownChain
    DirectoryChain ownChain;
    size_t kept = 0;
    std::vector<std::pair<std::string, DirectoryHandle>> added;

    int Fd() const { return handle->Get(); }
    bool IsRoot() const { return kept == 0 && added.empty(); }
};

// The real names of a resolved directory's path below the drive's root.
std::vector<std::string> ComponentsOf(const DriveDirectory& dir);
// Makes a resolved directory its drive's current directory.
void MakeCurrentDirectory(DriveDirectory& dir);

// Resolves a DOS path ("a:\DIR\FILE", "a:SUB", "..", "\DIR"). A path without a drive letter is on
// the current drive. With lastIsName the last component is not resolved but handed back in
// lastName (empty when the path ends with "\" or names only a drive); otherwise every component
// is a directory and lastName stays empty. Directory components are looked up by real name, then
// by DOS name; symbolic links never count as directories.
int ResolveDosPath(std::string_view path, bool lastIsName, DriveDirectory& dir, std::string& lastName);

// Looks up one name in an open directory: by real name first, then by DOS name (without regard to
// case). Gives the entry's real name and status (symbolic links not followed); 2 when missing.
int LookupEntry(int dirFd, std::string_view name, std::string& realName, struct statx& status);

// The status of an entry (not following symbolic links) with the fields the layer uses.
int StatusAt(int dirFd, const char* name, struct statx& status);

// True when the entry is a directory where another file system is mounted.
bool IsOtherFileSystem(const struct statx& status, dev_t rootDevice);

// DOS attributes of an entry: directory 0x10; otherwise archive 0x20, and read-only 0x01 when
// the file is not writable (or its file system is mounted read-only); hidden 0x02 for names
// beginning with ".".
uint8_t DosAttributesOf(const struct statx& status, std::string_view realName, bool readOnlyFileSystem);
// True when the open directory's file system is mounted read-only.
bool IsReadOnlyFileSystem(int fd);
// True when a file with this status is not writable for this program: for the superuser, when
// it has no write permission bit at all.
bool IsReadOnlyFile(const struct statx& status);

// The drive layer's state: the drive table in use, the current drive, each drive's current
// directory (DirectoryChain.h) and the error mode.
const Drive* DriveOfLetter(char letter);
// The current directory of a drive below its root, kept open; nullptr when it is the root. The
// root is opened afresh for every use, so nothing of a drive stays open while it stands at its
// root (as it does after a scan): the disk can be taken out and the next one is seen.
DirectoryChain* CurrentChain(char letter);
// The current directory of a drive, open.
int CurrentDirectoryHandle(char letter, DirectoryHandle& handle);

} // namespace shelfmap
