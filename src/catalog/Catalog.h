#pragma once
// The catalog in memory: volumes, files (directories, files, archive members) and comments.
//
// Each list is a linked list that always ends in one blank record, the slot the next append
// fills: a writer fills the fields of the blank tail (VolumeTail(), FileTail(), CommentTail())
// and then calls the list's Append operation, which links a fresh blank record behind it.
// Iteration therefore visits a record only while it has a successor; the range helpers
// Volumes(), Files() and Comments() do exactly that.
//
// A file record is appended either below a parent its writer already holds (AppendFileUnder) or
// below the record its parentId names (AppendFile); both take a parent only if CanHoldFile allows
// it, so the one rule for parents holds however the record came in.
//
// Records are owned by the Catalog and never move in memory while they live, so windows may
// keep plain pointers to them. Whoever destroys a file record first tells every registered
// FileListObserver (the disk and search windows) so that no list keeps a dangling pointer.
//
// A record's real size and name beyond its fixed fields (RecordExtensions) are kept beside the
// records, not in them: Extensions(). Every delete drops the data of the records it frees.

#include "catalog/RecordExtensions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

enum class FileKind : uint8_t {
    Directory = 0,
    File = 1,
    ZipArchive = 2,
    ArjArchive = 3,
    LzhArchive = 4,
    ArcArchive = 5,
    PakArchive = 6,
};

// True for the kinds that mark an archive whose members were recorded.
constexpr bool IsArchiveKind(FileKind kind) {
    return kind != FileKind::Directory && kind != FileKind::File;
}

// True for the kinds whose records can hold other records: directories and archives.
constexpr bool HoldsFiles(FileKind kind) {
    return kind != FileKind::File;
}

struct CommentRecord {
    CommentRecord* next = nullptr;
    char text[31] = {}; // NUL-terminated, up to 30 characters
    uint32_t volumeId = 0;
};

struct VolumeRecord {
    VolumeRecord* next = nullptr;
    CommentRecord* comment = nullptr;
    char label[13] = {};     // NUL-terminated, up to 12 characters
    int32_t diskSize = 0;    // bytes; -1 when the drive could not be measured
    uint32_t catalogued = 0; // packed DOS date-time
    uint32_t id = 0;
    uint16_t number = 0;
    int32_t freeSpace = 0;
    char drive[3] = {};   // "a:"
    uint8_t reserved = 0; // carried through save and load
};

struct FileRecord {
    FileRecord* next = nullptr;
    FileRecord* prev = nullptr;
    FileRecord* parent = nullptr; // directory or archive; none at the volume's root
    int32_t size = 0;
    uint32_t stamp = 0; // packed DOS date-time
    uint32_t id = 0;
    uint32_t parentId = 0; // 0 at the root of the volume
    uint16_t volume = 0;
    FileKind kind = FileKind::File;
    char name[13] = {}; // NUL-terminated, up to 12 characters
    uint8_t reserved = 0;
    // The first byte and the last two bytes of the real name RecordExtensions keeps for this
    // record (nameTail[1] the last), 0 where the name has none: the search refuses most records
    // on them without reaching for the name, which a pattern's first letter and its extension
    // rarely let through. Not part of the file; they fill what would be padding.
    char nameHead = 0;
    char nameTail[2] = {};
    // Where RecordExtensions keeps this record's real size or name: its slot plus one, 0 for
    // none. The many records without one are answered at once, and those with one without a
    // table lookup. Not part of the file; it fills what would be padding.
    uint32_t extension = 0;
    bool Extended() const { return extension != 0; }
};

// Implemented by every window that lists file records (disk and search windows).
class FileListObserver {
public:
    virtual ~FileListObserver() = default;
    // Remove every row that refers to this record; it is freed right after the call.
    virtual void RemoveFileRecord(const FileRecord* record) = 0;
    // The record's fields changed (a file renamed on disk): redraw its rows, in place.
    virtual void FileRecordChanged(const FileRecord*) {}
};

// Forward range over the real records of one list (the blank tail is never visited).
template <typename Record> class RecordRange {
public:
    class Iterator {
    public:
        explicit Iterator(Record* r) : r_(r) {}
        Record& operator*() const { return *r_; }
        Record* operator->() const { return r_; }
        Iterator& operator++() {
            r_ = r_->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return RecordOrEnd() != other.RecordOrEnd(); }
        bool operator==(const Iterator& other) const { return RecordOrEnd() == other.RecordOrEnd(); }

    private:
        // The real record it stands on, or nullptr at the end: an iterator standing on the blank
        // tail equals end().
        Record* RecordOrEnd() const { return (r_ == nullptr || r_->next == nullptr) ? nullptr : r_; }
        Record* r_;
    };
    explicit RecordRange(Record* head) : head_(head) {}
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }
    bool empty() const { return head_->next == nullptr; }

private:
    Record* head_;
};

// Which file a catalog file is and how it was when the program last read or wrote it: a program
// that keeps a catalog open for hours can tell that another one has replaced or changed it.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    bool Known() const { return size >= 0; }
    bool operator==(const FileStamp&) const = default;
};

// Volume numbers are 16 bits; 0 is no number.
constexpr uint16_t kLastVolumeNumber = 65535;
constexpr int kMaxMergedCatalogs = 26; // A to Z
// The merged view can take no more catalogs after this many merges onto the first.
constexpr uint16_t kMaxMergeCount = kMaxMergedCatalogs - 1;
constexpr uint16_t kMergeBoundLast = 32767;

class Catalog {
public:
    Catalog();
    ~Catalog();
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    // --- lists -------------------------------------------------------------------------------
    VolumeRecord* VolumeHead() const { return volumeHead_; }
    FileRecord* FileHead() const { return fileHead_; }
    CommentRecord* CommentHead() const { return commentHead_; }
    // The blank record at the end of each list: fill it, then call the Append operation.
    VolumeRecord* VolumeTail() const { return volumeTail_; }
    FileRecord* FileTail() const { return fileTail_; }
    CommentRecord* CommentTail() const { return commentTail_; }

    RecordRange<VolumeRecord> Volumes() const { return RecordRange<VolumeRecord>(volumeHead_); }
    RecordRange<FileRecord> Files() const { return RecordRange<FileRecord>(fileHead_); }
    RecordRange<CommentRecord> Comments() const { return RecordRange<CommentRecord>(commentHead_); }

    // --- operations ----------------------------------------------------------------------------
    void AppendVolume();
    // Closes the blank file tail as a record below parent, which the caller has found (nullptr:
    // at the root of the volume); parentId becomes the parent's id. A parent that CanHoldFile
    // refuses is not taken: the record goes to the root of its volume with parentId 0.
    void AppendFileUnder(FileRecord* parent);
    // Closes the blank file tail below the earlier record its parentId names, found by a short
    // walk backwards (see FindParent), or at the root of its volume when there is none.
    void AppendFile();
    void AppendComment();
    // The volume bearing the number; nullptr when none does. Keeps the last one found, as rows of
    // one volume ask for it again and again.
    VolumeRecord* FindVolume(uint16_t number) const;
    VolumeRecord* FindVolumeById(uint32_t id) const;
    std::string VolumeLabelPadded(uint16_t number) const;
    void DeleteVolume(uint16_t number);
    void DeleteFileRecord(FileRecord* record);
    void DeleteChildren(FileRecord* parent);
    void DeleteComment(CommentRecord* comment);
    // nextVolumeNumber := one past the highest number in use; once the highest is 65535, the
    // lowest number no volume has; 0 when every number is taken (no volume can be added).
    void RecomputeNextVolumeNumber();
    void ClearCatalog();

    // --- display forms -------------------------------------------------------------------------
    std::string VolumeNumberText(uint16_t number) const;
    // Which catalog of a merged view a volume number belongs to (0 for A, the first file; always
    // 0 when the view is not merged) and the number the volume bears in its own file.
    struct VolumeNumberParts {
        int catalog = 0;
        unsigned number = 0;
    };
    VolumeNumberParts SplitVolumeNumber(uint16_t number) const;
    // The title of a volume's disk window: its number text, a blank and its label; with long
    // names, when the catalog knows where the volume was read from, " - " and that path.
    std::string VolumeTitle(const VolumeRecord& volume) const;

    // --- observers of file lists (disk and search windows) ---------------------------------------
    void AddFileListObserver(FileListObserver* observer);
    // Tells every observer that the record's fields changed.
    void NotifyFileRecordChanged(const FileRecord* record) const;
    void RemoveFileListObserver(FileListObserver* observer);

    // --- real sizes, names and labels beyond the fixed fields --------------------------------------
    RecordExtensions& Extensions() { return extensions_; }
    const RecordExtensions& Extensions() const { return extensions_; }

    // --- state ---------------------------------------------------------------------------------
    // Whether the catalog is shown by the real names and sizes of its records where it knows
    // them (catalog/RecordNames.h), rather than by their DOS names and capped sizes. A matter of
    // showing, not of content: saving does not look at it.
    bool longNames = false;
    uint32_t nextId = 1;
    uint16_t nextVolumeNumber = 1;
    uint32_t fileCount = 0;
    bool modified = false;
    bool merged = false;
    uint16_t mergeCount = 0;
    std::array<uint16_t, kMaxMergedCatalogs + 1> mergeBases{};
    std::array<std::string, kMaxMergedCatalogs> mergeFiles{};
    // The catalog file as it was last loaded or saved (not known: nothing to compare with).
    FileStamp fileStamp{};
    std::string fileName;
    // Not empty when a file the catalog was loaded from is damaged or incomplete: what the load
    // said ("FILE is damaged or incomplete: N records could be read"). The catalog holds what could
    // be read, and a save over that file asks first.
    std::string loadDamage;
    bool listOutOfDate = false;
    // True while a load or merge runs: commands that change or replace the catalog are refused.
    bool busy = false;

private:
    FileRecord* FindParent(const FileRecord& record) const;

    struct Pools;
    std::unique_ptr<Pools> pools_;
    VolumeRecord* volumeHead_ = nullptr;
    VolumeRecord* volumeTail_ = nullptr;
    FileRecord* fileHead_ = nullptr;
    FileRecord* fileTail_ = nullptr;
    CommentRecord* commentHead_ = nullptr;
    CommentRecord* commentTail_ = nullptr;
    // One-entry caches.
    uint32_t parentCacheId_ = 0;
    FileRecord* parentCache_ = nullptr;
    mutable uint16_t volumeCacheNumber_ = 0;
    mutable VolumeRecord* volumeCache_ = nullptr;
    std::vector<FileListObserver*> observers_;
    RecordExtensions extensions_;
};

// Sets catalog.busy for as long as it lives and puts the previous value back however the work
// ends: held by a load or merge while records are read, and by a search pass while it lets
// events run between records, so that no command frees a record the work still walks over.
class CatalogBusy {
public:
    explicit CatalogBusy(Catalog& catalog) : catalog_(catalog), previous_(catalog.busy) {
        catalog_.busy = true;
    }
    ~CatalogBusy() { catalog_.busy = previous_; }
    CatalogBusy(const CatalogBusy&) = delete;
    CatalogBusy& operator=(const CatalogBusy&) = delete;

private:
    Catalog& catalog_;
    bool previous_;
};

// Whether parent may hold record: a directory or an archive on the record's own volume, other
// than the record itself. Whoever offers a parent offers only records before this one in the list.
bool CanHoldFile(const FileRecord& parent, const FileRecord& record);

// Path forms of a file record: \DIR\SUB\NAME.EXT and \DIR\SUB (empty at the root). Never longer
// than kMaxPathText characters, and safe on any chain of parents.
constexpr size_t kMaxPathText = 127;
std::string FullPath(const FileRecord& record);
std::string DirectoryPath(const FileRecord& record);

// Copies text into a fixed NUL-terminated field, cutting it to the field's capacity.
template <size_t N> void SetField(char (&field)[N], const std::string& text) {
    size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < n; ++i)
        field[i] = text[i];
    for (size_t i = n; i < N; ++i)
        field[i] = '\0';
}
// A fixed field up to its NUL (or its full width when it holds none), as a view of the field.
template <size_t N> std::string_view FieldView(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string_view(field, n);
}
// The same as a string of its own.
template <size_t N> std::string FieldText(const char (&field)[N]) {
    return std::string(FieldView(field));
}

} // namespace shelfmap
