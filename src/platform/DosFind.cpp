#include "platform/DosFind.h"

#include "platform/DosDateTime.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "platform/DosNames.h"
#include "platform/DosPath.h"
#include "platform/EntryStatusBatch.h"

#include <dirent.h>

#include <limits>

namespace shelfmap {

struct DosFindState {
    // Let go of once every entry's status has been asked: a walk keeps one find per level of
    // the tree open, and these must not add up to a descriptor per level.
    DirectoryHandle dir;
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
    // The next candidates of the listing with their status, asked for a batch at a time.
    std::vector<uint32_t> batch;
    EntryStatusBatch batchStatus;
    const EntryStatus* statuses = nullptr;
    size_t nextInBatch = 0;
};

namespace {

constexpr uint8_t kSearchBits = kAttrHidden | kAttrSystem | kAttrDirectory;

bool Wanted(uint8_t attributes, uint8_t mask) {
    return (attributes & kSearchBits & ~mask) == 0;
}

int64_t RealSizeOf(const struct statx& status) {
    if (!S_ISREG(status.stx_mode)) return 0;
    constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(status.stx_size > kMax ? kMax : status.stx_size);
}

int32_t SizeOf(const struct statx& status) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    const int64_t size = RealSizeOf(status);
    return static_cast<int32_t>(size > kMax ? kMax : size);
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
    found.realSize = from.realSize;
}

// Gathers the next candidates of the listing (name matches, and not refused by what the
// directory itself says of the entry) and starts asking their status. Before the DOS names are
// worked out this is done only for "*.*", which every named entry matches. False when the
// listing has no candidate left.
bool StartBatch(DosFindState& state, const DirectoryListing& listing, bool namesKnown) {
    // Large enough that most directories are asked for in one batch, while the names are being
    // given; small enough to keep a find's memory in bounds in a huge directory.
    constexpr size_t kBatch = 16384;
    state.batch.clear();
    state.nextInBatch = 0;
    state.statuses = nullptr;
    std::vector<const char*> names;
    while (state.nextEntry < listing.realNames.size() && state.batch.size() < kBatch) {
        const size_t i = state.nextEntry++;
        const std::string& realName = listing.realNames[i];
        if (namesKnown) {
            const std::string& dosName = listing.dosNames[i];
            if (dosName.empty() || !MatchesDosPattern(state.pattern, dosName)) continue;
        }
        const uint8_t hidden = realName.front() == '.' ? kAttrHidden : 0;
        const uint8_t directory = listing.types[i] == DT_DIR ? kAttrDirectory : 0;
        if (!Wanted(hidden | directory, state.mask)) continue;
        state.batch.push_back(static_cast<uint32_t>(i));
        names.push_back(realName.c_str());
    }
    if (state.batch.empty()) return false;
    state.batchStatus.Start(state.dir->Get(), std::move(names));
    return true;
}

// Waits for the batch asked for; lets go of the directory when no entry is left to ask about.
void FinishBatch(DosFindState& state) {
    state.statuses = state.batchStatus.Finish();
    if (state.nextEntry >= state.listing->realNames.size()) state.dir.reset();
}

bool NextBatch(DosFindState& state) {
    if (!state.dir || !StartBatch(state, *state.listing, true)) return false;
    FinishBatch(state);
    return true;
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
    if (const int error = StatusAt(dir.Fd(), "", self); error != kDosOk) return error;
    // The directory was removed while it was open (as a current directory).
    if ((self.stx_mask & STATX_NLINK) != 0 && self.stx_nlink == 0) return kDosPathNotFound;

    if ((attributes & kAttrVolume) != 0 && dir.IsRoot()) {
        std::string label;
        if (DosGetVolumeLabel(dir.drive->letter, label) == kDosOk && MatchesDosPattern(last, label)) {
            state->leading.push_back({label, {}, kAttrVolume, StampOf(self), 0, 0, nullptr});
        }
    }
    if (attributes != kAttrVolume) {
        if (!dir.IsRoot() && (attributes & kAttrDirectory) != 0) {
            for (const char* dots : {".", ".."}) {
                if (MatchesDosPattern(last, dots)) {
                    state->leading.push_back({dots, dots, kAttrDirectory, StampOf(self), 0, 0, nullptr});
                }
            }
        }
        state->dir = std::move(dir.handle);
        const auto startEarly = [&state](const DirectoryListing& entries) {
            if (state->pattern == "*.*") StartBatch(*state, entries, false);
        };
        if (const int error = ListDirectory(state->dir->Get(), self, true, state->listing, startEarly);
            error != kDosOk)
            return error;
        state->readOnlyFileSystem = IsReadOnlyFileSystem(state->dir->Get());
        if (!state->batch.empty()) FinishBatch(*state);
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
    while (state->nextInBatch < state->batch.size() || NextBatch(*state)) {
        const size_t k = state->nextInBatch++;
        const EntryStatus& entry = state->statuses[k];
        if (entry.error != kDosOk) continue; // gone meanwhile
        const uint32_t i = state->batch[k];
        if (listing.dosNames[i].empty()) continue; // asked for before the names were given
        const std::string& realName = listing.realNames[i];
        const uint8_t attributes = DosAttributesOf(entry.status, realName, state->readOnlyFileSystem);
        if (!Wanted(attributes, state->mask)) continue;
        if (state->oneFileSystem && IsOtherFileSystem(entry.status, state->rootDevice)) continue;
        found.name = listing.dosNames[i];
        found.realName = realName;
        found.attributes = attributes;
        found.size = SizeOf(entry.status);
        found.realSize = RealSizeOf(entry.status);
        found.stamp = StampOf(entry.status);
        return kDosOk;
    }
    found.state.reset();
    return kDosNoMoreFiles;
}

} // namespace shelfmap
