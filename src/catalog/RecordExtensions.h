#pragma once
// What a catalog knows of a record beyond its fixed fields: a file's real size and name, a
// volume's real disk size, free space and label (or mount path). The fixed fields stay what they
// always were (a size of at most 2147483647, an 8.3 name, a 12-character label), so every reader
// of the fields sees the same catalog; these values ride alongside for the few records that need
// them.
//
// The values live in side tables keyed by the record's address (records never move while they
// live, and an address is unambiguous where a damaged file repeats an id), with every text in
// one shared arena. A record without extension data costs nothing here; a file record with it
// costs its text plus 16 bytes, and its neighbourhood of 16 records a group of 64 bytes and its
// share of a hash table (RecordAddressMap.h): about 28 bytes a record when every second record
// of a catalog has data, about 110 where only one in many has. The catalog drops a record's entry
// when it frees the record.

#include "catalog/RecordAddressMap.h"
#include "catalog/TextArena.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace shelfmap {

struct FileRecord;
struct VolumeRecord;

// A volume's real disk size and free space, in bytes.
struct VolumeSpace {
    int64_t diskSize = 0;
    int64_t freeSpace = 0;
    bool operator==(const VolumeSpace&) const = default;
};

class RecordExtensions {
public:
    // A file name on Linux is at most 255 bytes; a mount path is bounded by PATH_MAX.
    static constexpr size_t kMaxName = 255;
    static constexpr size_t kMaxLabel = 4095;

    // --- the real values, each falling back on the record's own field ------------------------
    int64_t RealSize(const FileRecord& file) const;
    std::string RealName(const FileRecord& file) const;
    int64_t RealDiskSize(const VolumeRecord& volume) const;
    int64_t RealFreeSpace(const VolumeRecord& volume) const;
    std::string RealLabel(const VolumeRecord& volume) const;

    // --- setting them --------------------------------------------------------------------------
    // A value the record's own field already holds exactly needs no extension: setting it (or
    // an empty text) removes the stored one, so that such a record saves as it always did.
    void SetRealSize(const FileRecord& file, int64_t size);
    void SetRealSpace(const VolumeRecord& volume, VolumeSpace space);
    // Refused (false) when the text is longer than its maximum or holds a NUL (the file format and
    // every C string caller end a text at its NUL); nothing changes then.
    bool SetRealName(const FileRecord& file, std::string_view name);
    bool SetRealLabel(const VolumeRecord& volume, std::string_view label);

    // --- what is stored, without fallback (for the save) ------------------------------------------
    // Texts are views into the arena: valid until the next change of this object.
    std::optional<int64_t> StoredSize(const FileRecord& file) const;
    std::string_view StoredName(const FileRecord& file) const;
    std::optional<VolumeSpace> StoredSpace(const VolumeRecord& volume) const;
    std::string_view StoredLabel(const VolumeRecord& volume) const;

    bool Empty() const { return files_.empty() && volumes_.empty(); }
    size_t RecordCount() const { return files_.size() + volumes_.size(); }

    // The record is being freed: its values go with it.
    void Drop(const FileRecord* file);
    void Drop(const VolumeRecord* volume);
    void Clear();

private:
    // A text is its place in the arena and its length; length 0 is no text. The two are kept as
    // fields of their own rather than in a struct, whose padding would make a file's entry take
    // 24 bytes instead of 16.
    struct FileExtra {
        int64_t size = 0;
        uint32_t nameAt = 0;
        uint16_t nameLength = 0;
        bool hasSize = false;
    };
    static_assert(sizeof(FileExtra) == 16);
    struct VolumeExtra {
        VolumeSpace space;
        uint32_t labelAt = 0;
        uint16_t labelLength = 0;
        bool hasSpace = false;
    };

    std::string_view TextOf(uint32_t at, uint16_t length) const { return arena_.View(at, length); }
    // Puts text into the arena in place of the old text at..length; false when the arena is full.
    bool StoreText(uint32_t& at, uint16_t& length, std::string_view text);
    void Release(uint32_t& at, uint16_t& length);
    // Rebuilds the arena once its holes are more than half of it; inline, as every set of a text
    // asks, and the answer is nearly always no.
    void CompactIfWasteful() {
        if (waste_ > kToleratedWaste && waste_ * 2 > arena_.Bytes()) Compact();
    }
    void Compact();
    static constexpr size_t kToleratedWaste = 4096;

    RecordAddressMap<FileRecord, FileExtra> files_;
    std::unordered_map<const VolumeRecord*, VolumeExtra> volumes_;
    // Texts of every entry. Replaced and dropped texts leave holes, counted in waste_; the arena
    // is rebuilt once they are more than half of it.
    TextArena arena_;
    size_t waste_ = 0;
};

} // namespace shelfmap
