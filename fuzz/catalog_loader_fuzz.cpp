// Fuzz target for the catalog loader. Each input is written to a file in memory (a memfd: no disk
// is touched, so an input costs microseconds, not the milliseconds a truncated file on a disk
// takes) and loaded as a catalog, then
// merged onto itself (so that ids of 65536 and more collide across the view); after each load every
// reference is checked, every path built, the catalog saved to memory, volumes renumbered and
// deleted. A loaded catalog saved and loaded again must save to the same bytes.
#include "catalog/Catalog.h"
#include "catalog/CatalogCheck.h"
#include "catalog/CatalogFile.h"
#include "common/MessageBox.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace shelfmap;

class SilentMessages final : public MessageService {
public:
    int ShowMessage(OwnerWindow, const std::string&, const std::string&, unsigned) override { return IDOK; }
    void Beep() override {}
};

void Require(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "catalog_loader_fuzz: %s\n", what.c_str());
    std::abort();
}

void RequireSound(const Catalog& catalog, const char* when) {
    const std::string broken = FindBrokenReference(catalog);
    Require(broken.empty(), std::string(when) + ": " + broken);
}

// The file in memory each input is written to, loaded through its /proc/self/fd name as any
// catalog file is.
int ScratchFd() {
    static const int fd = [] {
        const int made = ::memfd_create("catalog-fuzz", MFD_CLOEXEC);
        Require(made >= 0, "cannot make a file in memory");
        return made;
    }();
    return fd;
}

const std::string& ScratchFile() {
    static const std::string path = "/proc/self/fd/" + std::to_string(ScratchFd());
    return path;
}

void WriteFile(const std::string&, const uint8_t* data, size_t size) {
    const int fd = ScratchFd();
    Require(::ftruncate(fd, 0) == 0, "cannot empty the file in memory");
    off_t at = 0;
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        Require(n > 0, "cannot write the file in memory");
        data += n;
        at += n;
        size -= size_t(n);
    }
}

std::vector<uint8_t> SavedBytes(const Catalog& catalog) {
    std::vector<uint8_t> bytes;
    const bool ok = WriteCatalogRecords(catalog, 0, [&bytes](const uint8_t* data, size_t size) {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    });
    Require(ok, "saving to memory failed");
    return bytes;
}

void WalkEverything(Catalog& catalog) {
    for (const FileRecord& file : catalog.Files()) {
        Require(FullPath(file).size() <= kMaxPathText, "path too long");
        Require(DirectoryPath(file).size() <= kMaxPathText, "directory path too long");
    }
    for (const VolumeRecord& volume : catalog.Volumes()) {
        (void)catalog.VolumeTitle(volume);
        (void)catalog.VolumeLabelPadded(volume.number);
        if (volume.comment != nullptr) (void)FieldText(volume.comment->text);
    }
    (void)SavedBytes(catalog);
}

// Renumbers the first volume to the next free number, as Renumber Disk does, then deletes every
// volume one by one, checking the references after each step.
void RenumberAndDelete(Catalog& catalog) {
    if (!catalog.Volumes().empty()) {
        VolumeRecord* first = catalog.VolumeHead();
        const uint16_t from = first->number;
        const uint16_t to = catalog.nextVolumeNumber;
        if (catalog.FindVolume(to) == nullptr) {
            first->number = to;
            for (FileRecord& file : catalog.Files())
                if (file.volume == from) file.volume = to;
            catalog.RecomputeNextVolumeNumber();
            RequireSound(catalog, "after renumbering");
        }
    }
    std::vector<uint16_t> numbers;
    for (const VolumeRecord& volume : catalog.Volumes())
        numbers.push_back(volume.number);
    for (uint16_t number : numbers) {
        catalog.DeleteVolume(number);
        catalog.RecomputeNextVolumeNumber();
        RequireSound(catalog, "after deleting a volume");
        WalkEverything(catalog);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentMessages messages;
    SetMessageService(&messages);
    const std::string& path = ScratchFile();
    WriteFile(path, data, size);

    // Two catalogs kept for the whole run and emptied for each input: a new one would take fresh
    // huge pages for its record pools, which the kernel clears at a cost many times the load's.
    static Catalog catalog;
    static Catalog again;
    catalog.ClearCatalog();
    again.ClearCatalog();
    if (LoadCatalog(catalog, path, false, 0).Succeeded()) {
        RequireSound(catalog, "after loading");
        WalkEverything(catalog);

        // Saved and loaded again, a catalog saves to the same bytes.
        const std::vector<uint8_t> saved = SavedBytes(catalog);
        WriteFile(path, saved.data(), saved.size());
        Require(LoadCatalog(again, path, false, 0).Succeeded(), "a saved catalog does not load");
        Require(SavedBytes(again) == saved, "save, load, save changes the bytes");

        // The same input merged onto it.
        WriteFile(path, data, size);
        if (LoadCatalog(catalog, path, true, uint16_t(catalog.nextVolumeNumber - 1)).Succeeded()) {
            catalog.merged = true;
            RequireSound(catalog, "after merging");
            WalkEverything(catalog);
        }
        RenumberAndDelete(catalog);
    }
    return 0;
}
