#pragma once
// Reading the extension records of a catalog file (see ExtensionRecords.h). An extension record
// extends the base record right before it, and only when it names that record's id: the place
// makes the reference unambiguous even where a damaged file repeats ids, and the id check keeps a
// stray or misplaced record from being attached to whatever happens to precede it. Anything
// that does not fit (no such record before it, a wrong id, a text whose pieces are missing, out
// of order or too long) is dropped; the base records load as they would without it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shelfmap {

struct FileRecord;
struct VolumeRecord;
class RecordExtensions;

class ExtensionLoader {
public:
    explicit ExtensionLoader(RecordExtensions& extensions) : extensions_(extensions) {}

    // A base record was read; idInFile is its id as the file holds it (before a merge shifts it).
    // Inline, as the loader calls it for every record.
    void Follow(FileRecord& file, uint32_t idInFile) {
        Interrupt();
        file_ = &file;
        id_ = idInFile;
    }
    void Follow(const VolumeRecord& volume, uint32_t idInFile) {
        Interrupt();
        volume_ = &volume;
        id_ = idInFile;
    }
    // Any other record: extension records after it extend nothing.
    void Interrupt() {
        file_ = nullptr;
        volume_ = nullptr;
        DropText();
    }
    // An extension record (catfile::IsExtensionTag).
    void Load(const uint8_t* record);

    // Sizes no file system gives (below 0), and sizes whose sum no 64-bit total holds, are damage,
    // not values: they are not kept, and the load reports the file as damaged.
    uint64_t RefusedSizes() const { return refusedSizes_; }

private:
    void LoadPiece(const uint8_t* record);
    // A whole text was read: it goes to the file (name) or the volume (label, source).
    void Set(uint8_t tag, std::string_view text);
    static size_t MaximumText(uint8_t tag);
    void DropText() { textTag_ = 0; }

    RecordExtensions& extensions_;
    FileRecord* file_ = nullptr;
    const VolumeRecord* volume_ = nullptr;
    uint32_t id_ = 0;
    // The text being put together from its pieces; tag 0 when none is.
    uint8_t textTag_ = 0;
    uint16_t textLength_ = 0;
    uint16_t nextPiece_ = 0;
    std::string text_;
    uint64_t refusedSizes_ = 0;
    // What the kept sizes add up to: files, and the volumes' disk sizes and free space.
    int64_t fileTotal_ = 0;
    int64_t diskTotal_ = 0;
    int64_t freeTotal_ = 0;

    // Adds size to total, unless it is negative or the total would overflow.
    bool Counted(int64_t size, int64_t& total) {
        if (size < 0 || __builtin_add_overflow(total, size, &total)) {
            ++refusedSizes_;
            return false;
        }
        return true;
    }
};

} // namespace shelfmap
