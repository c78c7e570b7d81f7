#include "platform/DosFind.h"

#include "platform/DosDateTime.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "platform/DosNames.h"
#include "platform/DosPath.h"

#include <dirent.h>

#include <limits>

namespace shelfmap {

struct DosFindState {
    UniqueFd fd;
    ListingPtr listing;
    std::string pattern;
    uint8_t mask = 0;
    bool readOnlyFileSystem = false;
    bool oneFileSystem = false;
    dev_t rootDevice = 0;
    // Entries given before the listing: the volume label, ".", "..".
    std::vector<DosFindData> leading;
    size_t nextLeading = 0;
    size_t nextEntry = 0;
};

namespace {

constexpr uint8_t kSearchBits = kAttrHidden | kAttrSystem | kAttrDirectory;

bool Wanted(uint8_t attributes, uint8_t mask) {
    return (attributes & kSearchBits & ~mask) == 0;
}

int32_t SizeOf(const struct statx& status) {
    if (!S_ISREG(status.stx_mode)) return 0;
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(status.stx_size > kMax ? kMax : status.stx_size);
}

uint32_t StampOf(const struct statx& status) {
    return PackDosDateTime(static_cast<time_t>(status.stx_mtime.tv_sec));
}

bool PatternIsUsable(const std::string& pattern) {
    for (char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) return false;
    }
    return !pattern.empty();
}

void Fill(DosFindData& found, const DosFindData& from) {
    found.name = from.name;
    found.realName = from.realName;
    found.attributes = from.attributes;
    found.stamp = from.stamp;
    found.size = from.size;
}

} // namespace

int DosFindFirst(const std::string& pattern, uint8_t attributes, DosFindData& found) {
    found.state.reset();
    DriveDirectory dir;
    std::string last;
    if (const int error = ResolveDosPath(pattern, true, dir, last); error != kDosOk) return error;
    if (!PatternIsUsable(last)) return kDosPathNotFound;

    auto state = std::make_shared<DosFindState>();
    state->pattern = last;
    state->mask = attributes;
    state->oneFileSystem = dir.drive->oneFileSystem;
    state->rootDevice = dir.rootDevice;
    struct statx self {};
    if (const int error = StatusAt(dir.fd.Get(), "", self); error != kDosOk) return error;

    if ((attributes & kAttrVolume) != 0 && dir.IsRoot()) {
        std::string label;
        if (DosGetVolumeLabel(dir.drive->letter, label) == kDosOk && MatchesDosPattern(last, label)) {
            state->leading.push_back({label, {}, kAttrVolume, StampOf(self), 0, nullptr});
        }
    }
    if (attributes != kAttrVolume) {
        if (!dir.IsRoot() && (attributes & kAttrDirectory) != 0) {
            for (const char* dots : {".", ".."}) {
                if (MatchesDosPattern(last, dots)) {
                    state->leading.push_back({dots, dots, kAttrDirectory, StampOf(self), 0, nullptr});
                }
            }
        }
        if (const int error = ListDirectory(dir.fd.Get(), true, state->listing); error != kDosOk)
            return error;
        state->readOnlyFileSystem = IsReadOnlyFileSystem(dir.fd.Get());
        state->fd = std::move(dir.fd);
    }
    found.state = std::move(state);
    return DosFindNext(found);
}

int DosFindNext(DosFindData& found) {
    DosFindState* state = found.state.get();
    if (state == nullptr) return kDosNoMoreFiles;
    if (state->nextLeading < state->leading.size()) {
        Fill(found, state->leading[state->nextLeading++]);
        return kDosOk;
    }
    if (!state->listing) return kDosNoMoreFiles;
    const DirectoryListing& listing = *state->listing;
    while (state->nextEntry < listing.realNames.size()) {
        const size_t i = state->nextEntry++;
        const std::string& dosName = listing.dosNames[i];
        const std::string& realName = listing.realNames[i];
        if (dosName.empty() || !MatchesDosPattern(state->pattern, dosName)) continue;
        // Cheap refusals before asking for the entry's status.
        const uint8_t hidden = realName.front() == '.' ? kAttrHidden : 0;
        const uint8_t directory = listing.types[i] == DT_DIR ? kAttrDirectory : 0;
        if (!Wanted(hidden | directory, state->mask)) continue;
        struct statx status {};
        if (StatusAt(state->fd.Get(), realName.c_str(), status) != kDosOk) continue; // gone meanwhile
        const uint8_t attributes = DosAttributesOf(status, realName, state->readOnlyFileSystem);
        if (!Wanted(attributes, state->mask)) continue;
        if (state->oneFileSystem && IsOtherFileSystem(status, state->rootDevice)) continue;
        found.name = dosName;
        found.realName = realName;
        found.attributes = attributes;
        found.size = SizeOf(status);
        found.stamp = StampOf(status);
        return kDosOk;
    }
    found.state.reset();
    return kDosNoMoreFiles;
}

} // namespace shelfmap
