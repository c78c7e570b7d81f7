#pragma once
// Helpers for the catalog file tests: raw files and records written out byte by byte, so that the
// tests do not read the format through the code under test.
#include "catalog/Catalog.h"
#include "catalog/CatalogCheck.h"
#include "catalog/CatalogFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <xxhash.h>

namespace shelfmap::test {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Concatenates pieces of a record.
inline Bytes Join(std::initializer_list<Bytes> pieces) {
    Bytes all;
    for (const Bytes& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// A text field: the characters, then zeros up to the width.
inline Bytes Text(const std::string& text, size_t width) {
    Bytes field(text.begin(), text.end());
    field.resize(width, 0);
    return field;
}

inline void Append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

inline Bytes Zeros(size_t n) {
    return Bytes(n, 0);
}
inline Bytes Le16(uint16_t v) {
    return {uint8_t(v), uint8_t(v >> 8)};
}
inline Bytes Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Records by their field layout: tag, then the fields at their offsets.
inline Bytes HeaderRecord(int32_t release = 100, const std::string& name = "Shelfmap", uint8_t tag = 2) {
    return Join({{tag}, Text(name, 13), Le32(uint32_t(release)), Zeros(7), Le32(0x1A670000), Zeros(12)});
}

inline Bytes Le64(uint64_t v);

// The bytes a save of the catalog writes, dated as HeaderRecord() is.
inline Bytes SavedBytes(const Catalog& cat) {
    Bytes bytes;
    WriteCatalogRecords(cat, 0x1A670000, [&bytes](const uint8_t* data, size_t size) {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    });
    return bytes;
}

// The records as a save writes them: the header's flag byte (offset 29) says a trailer closes the
// file, and the trailer (tag 30) counts the records before it and holds XXH3-64 of their bytes.
inline Bytes Closed(Bytes records) {
    records[29] = 1;
    const uint64_t hash = XXH3_64bits(records.data(), records.size());
    Append(records, Join({{30}, Le64(records.size() / 41), Le64(hash), Zeros(24)}));
    return records;
}

inline Bytes VolumeBytes(const std::string& label, uint32_t id, uint16_t number, int32_t diskSize = 1457664,
                         int32_t freeSpace = 1000, const std::string& drive = "a:", uint32_t catalogued = 0,
                         uint8_t reserved = 0) {
    return Join({{0},
                 Text(label, 13),
                 Le32(uint32_t(diskSize)),
                 Le32(uint32_t(freeSpace)),
                 Text(drive, 3),
                 Le32(catalogued),
                 Le32(id),
                 Zeros(4),
                 Le16(number),
                 Zeros(1),
                 {reserved}});
}

inline Bytes FileBytes(const std::string& name, uint32_t id, uint32_t parentId, uint16_t volume,
                       uint8_t kind = 1, int32_t size = 0, uint32_t stamp = 0, uint8_t reserved = 0) {
    return Join({{1},
                 Text(name, 13),
                 Le32(uint32_t(size)),
                 Zeros(7),
                 Le32(stamp),
                 Le32(id),
                 Le32(parentId),
                 Le16(volume),
                 {kind},
                 {reserved}});
}

inline Bytes CommentBytes(const std::string& text, uint32_t volumeId) {
    return Join({{3}, Text(text, 31), Le32(volumeId), Zeros(5)});
}

inline Bytes Le64(uint64_t v) {
    return Join({Le32(uint32_t(v)), Le32(uint32_t(v >> 32))});
}

// Extension records: tag, id of the record extended, then the values.
inline Bytes FileSizeBytes(uint32_t id, int64_t size) {
    return Join({{16}, Le32(id), Le64(uint64_t(size)), Zeros(28)});
}

inline Bytes VolumeSpaceBytes(uint32_t id, int64_t diskSize, int64_t freeSpace) {
    return Join({{18}, Le32(id), Le64(uint64_t(diskSize)), Le64(uint64_t(freeSpace)), Zeros(20)});
}

// One piece of a name (tag 17) or label (tag 19): whole length, piece number, 32 bytes of text.
inline Bytes PieceBytes(uint8_t tag, uint32_t id, uint16_t length, uint16_t sequence,
                        const std::string& bytes) {
    return Join({{tag}, Le32(id), Le16(length), Le16(sequence), Text(bytes, 32)});
}

// Every piece of a text, in order.
inline Bytes TextBytes(uint8_t tag, uint32_t id, const std::string& text) {
    Bytes all;
    for (size_t at = 0, k = 0; at < text.size(); at += 32, ++k)
        Append(all, PieceBytes(tag, id, uint16_t(text.size()), uint16_t(k), text.substr(at, 32)));
    return all;
}

// Counts the calls of a load's events, notes whether the catalog was still busy when they came,
// and empties the catalog on New as the New command does.
class RecordingEvents : public CatalogEvents {
public:
    explicit RecordingEvents(Catalog* catalog = nullptr) : catalog_(catalog) {}
    void Refresh() override {
        ++refreshes;
        sawBusy = sawBusy || (catalog_ != nullptr && catalog_->busy);
    }
    void EmptyAsNew() override {
        ++news;
        sawBusy = sawBusy || (catalog_ != nullptr && catalog_->busy);
        if (catalog_ != nullptr) catalog_->ClearCatalog();
    }
    int refreshes = 0;
    int news = 0;
    bool sawBusy = false;

private:
    Catalog* catalog_;
};

// Every operation that later walks or changes the catalog, run on whatever a load produced: paths
// of every record, the bytes of a save, then every volume deleted with its files and comment, the
// references checked after each step. Answers the first broken reference, empty when none.
inline std::string ExerciseEveryOperation(Catalog& catalog) {
    if (std::string broken = FindBrokenReference(catalog); !broken.empty()) return "after load: " + broken;
    for (const FileRecord& file : catalog.Files()) {
        const std::string path = FullPath(file);
        if (path.size() > kMaxPathText || DirectoryPath(file).size() > kMaxPathText) std::abort();
    }
    for (const VolumeRecord& volume : catalog.Volumes())
        (void)catalog.VolumeTitle(volume);
    size_t bytes = 0;
    WriteCatalogRecords(catalog, 0, [&bytes](const uint8_t*, size_t size) {
        bytes += size;
        return true;
    });
    std::vector<uint16_t> numbers;
    for (const VolumeRecord& volume : catalog.Volumes())
        numbers.push_back(volume.number);
    for (uint16_t number : numbers) {
        if (VolumeRecord* volume = catalog.FindVolume(number);
            volume != nullptr && volume->comment != nullptr)
            (void)FieldText(volume->comment->text);
        catalog.DeleteVolume(number);
        if (std::string broken = FindBrokenReference(catalog); !broken.empty())
            return "after deleting volume " + std::to_string(number) + ": " + broken;
        for (const FileRecord& file : catalog.Files())
            (void)FullPath(file);
    }
    catalog.RecomputeNextVolumeNumber();
    return {};
}

} // namespace shelfmap::test
