#pragma once
// What a catalog knows of a record beyond its fixed fields: a file's real size and name, a
// volume's real disk size, free space and label (or mount path). The fixed fields stay what they
// always were (a size of at most 2147483647, an 8.3 name, a 12-character label), so every reader
// of the fields sees the same catalog; these values ride alongside for the few records that need
// them.
//
// A file record's values live in a table of slots, the slot named by the record itself
// (FileRecord::extension), so that the search, which asks for every record, reads them without
// a lookup; a volume's are few and live in a table keyed by the record's address (records never
// move while they live, and an address is unambiguous where a damaged file repeats an id). Every
// text sits in one shared arena. A record without extension data costs nothing here; one with it
// costs a slot of 16 bytes plus its text. The catalog drops a record's entry when it frees the
// record.

#include "containers/BulkArray.h"
#include "containers/TextArena.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace shelfmap {

struct FileRecord;
struct VolumeRecord;

// A volume's real disk size and free space, in bytes.
struct VolumeSpace {
    int64_t diskSize = 0;
    int64_t freeSpace = 0;
    bool operator==(const VolumeSpace&) const = default;
};

// Where a volume was read from: the absolute path of the folder or mount point its walk began
// at, and the mount point of the file system that holds it. A volume that is a whole file
// system has the two equal; one read from a folder of a larger file system does not, and its
// disk size and free space are that larger file system's, not its own.
struct VolumeSource {
    std::string path;
    std::string fileSystem;
    bool Known() const { return !path.empty(); }
    bool IsFolder() const { return Known() && fileSystem != path; }
    bool operator==(const VolumeSource&) const = default;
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
    // The volume's comment in full (a comment record holds 30 bytes); its comment record's text
    // where none is stored, empty without a comment.
    std::string RealComment(const VolumeRecord& volume) const;
    // Where the volume was read from; not Known() for a volume catalogued before sources were
    // kept.
    VolumeSource Source(const VolumeRecord& volume) const;

    // --- setting them --------------------------------------------------------------------------
    // A value the record's own field already holds exactly needs no extension: setting it (or
    // an empty text) removes the stored one, so that such a record saves as it always did.
    // A file record's setters give the record its slot (FileRecord::extension) and take it back
    // once it holds nothing, and keep FileRecord::nameHead and nameTail the stored name's first
    // and last two bytes.
    void SetRealSize(FileRecord& file, int64_t size);
    void SetRealSpace(const VolumeRecord& volume, VolumeSpace space);
    // Refused (false) when the text is longer than its maximum or holds a NUL (the file format and
    // every C string caller end a text at its NUL); nothing changes then.
    bool SetRealName(FileRecord& file, std::string_view name);
    bool SetRealLabel(const VolumeRecord& volume, std::string_view label);
    // The comment is stored as given (the comment record may not be linked yet while a file
    // loads): whoever sets it decides that the record cannot hold it. Empty removes it.
    bool SetRealComment(const VolumeRecord& volume, std::string_view comment);
    // An empty path removes the source; an empty fileSystem means the path is a whole file
    // system. Refused (false, nothing changed) unless both are absolute paths of at most
    // kMaxLabel bytes without a NUL.
    bool SetSource(const VolumeRecord& volume, const VolumeSource& source);

    // --- what is stored, without fallback (for the save) ------------------------------------------
    // Texts are views into the arena: valid until the next change of this object.
    std::optional<int64_t> StoredSize(const FileRecord& file) const;
    std::string_view StoredName(const FileRecord& file) const;
    std::optional<VolumeSpace> StoredSpace(const VolumeRecord& volume) const;
    std::string_view StoredLabel(const VolumeRecord& volume) const;
    std::string_view StoredComment(const VolumeRecord& volume) const;

    // The stored name and size of the slot a record names (FileRecord::extension, not 0), for
    // the search, which asks for every record and so must not pay for a call.
    std::string_view NameInSlot(uint32_t extension) const { return TextOf(slots_[extension - 1].name); }
    bool SizeInSlot(uint32_t extension, int64_t& size) const {
        const FileExtra& extra = slots_[extension - 1];
        if (extra.HasSize()) size = extra.size;
        return extra.HasSize();
    }

    bool Empty() const { return RecordCount() == 0; }
    size_t RecordCount() const { return slots_.size() - freeSlots_.size() + volumes_.size(); }
    // The bytes the file records' slots and every text take (the volumes' few entries aside).
    size_t MemoryBytes() const {
        return slots_.CapacityBytes() + freeSlots_.capacity() * sizeof(uint32_t) + arena_.CapacityBytes();
    }

    // The record is being freed: its values go with it.
    void Drop(const FileRecord* file);
    void Drop(const VolumeRecord* volume);
    void Clear();

private:
    // A text in the arena; length 0 is no text.
    struct TextRef {
        uint32_t at = 0;
        uint16_t length = 0;
    };
    // 16 bytes: a slot per record with data. The one size no file has marks a slot without a
    // size.
    static constexpr int64_t kNoSize = INT64_MIN;
    struct FileExtra {
        int64_t size = kNoSize;
        TextRef name;
        bool HasSize() const { return size != kNoSize; }
        bool Empty() const { return !HasSize() && name.length == 0; }
    };
    struct VolumeExtra {
        VolumeSpace space;
        TextRef label;
        TextRef source;
        TextRef fileSystem; // none when the source is a whole file system
        TextRef comment;
        bool hasSpace = false;
        bool Empty() const {
            return !hasSpace && label.length == 0 && source.length == 0 && comment.length == 0;
        }
    };

    std::string_view TextOf(TextRef ref) const { return arena_.View(ref.at, ref.length); }
    // Puts text into the arena in place of ref's old text; false when the arena is full.
    bool StoreText(TextRef& ref, std::string_view text);
    // Points ref at a text just added to the arena, in place of its old text.
    void PlaceText(TextRef& ref, uint32_t at, size_t length);
    void Release(TextRef& ref);
    void CompactIfWasteful();

    const FileExtra* SlotOf(const FileRecord& file) const;
    FileExtra& GiveSlot(FileRecord& file);
    void FreeSlot(FileRecord& file);

    // Both grow in blocks that are never copied once whole: a load adds a slot and a text for
    // every extended record, and doubling one large array would copy it and fault its pages in
    // again at every step.
    BulkArray<FileExtra> slots_;
    std::vector<uint32_t> freeSlots_; // slot numbers (plus one) free for the next record
    std::unordered_map<const VolumeRecord*, VolumeExtra> volumes_;
    // Texts of every entry, back to back. Replaced and dropped texts leave holes, counted in
    // waste_; the arena is rebuilt once they are more than half of it.
    TextArena arena_;
    size_t waste_ = 0;
};

} // namespace shelfmap
