// Fuzz target for the catalog loader. Each input is written to a file and loaded as a catalog, then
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

std::string g_scratchDir;

void RemoveScratch() {
    if (g_scratchDir.empty()) return;
    ::unlink((g_scratchDir + "/input.cat").c_str());
    ::rmdir(g_scratchDir.c_str());
}

// The file each input is written to, in a directory of its own that is removed at exit.
const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/catfuzz-XXXXXX";
        Require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch directory");
        g_scratchDir = pattern;
        std::atexit(RemoveScratch);
        return pattern + "/input.cat";
    }();
    return path;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "cannot write the scratch file");
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        Require(n > 0, "cannot write the scratch file");
        data += n;
        size -= size_t(n);
    }
    ::close(fd);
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

    Catalog catalog;
    if (LoadCatalog(catalog, path, false, 0)) {
        RequireSound(catalog, "after loading");
        WalkEverything(catalog);

        // Saved and loaded again, a catalog saves to the same bytes.
        const std::vector<uint8_t> saved = SavedBytes(catalog);
        WriteFile(path, saved.data(), saved.size());
        Catalog again;
        Require(LoadCatalog(again, path, false, 0), "a saved catalog does not load");
        Require(SavedBytes(again) == saved, "save, load, save changes the bytes");

        // The same input merged onto it.
        WriteFile(path, data, size);
        if (LoadCatalog(catalog, path, true, uint16_t(catalog.nextVolumeNumber - 1))) {
            catalog.merged = true;
            RequireSound(catalog, "after merging");
            WalkEverything(catalog);
        }
        RenumberAndDelete(catalog);
    }
    return 0;
}
