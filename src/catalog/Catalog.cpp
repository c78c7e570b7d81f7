#include "catalog/Catalog.h"

#include "common/ListingLine.h"
#include "containers/RecordPool.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace shelfmap {

static_assert(sizeof(FileRecord) <= 64, "a file record must stay within 64 bytes");

struct Catalog::Pools {
    RecordPool<VolumeRecord, 256> volumes;
    RecordPool<FileRecord, 32768> files; // 2 MiB chunks
    RecordPool<CommentRecord, 256> comments;
};

Catalog::Catalog() : pools_(std::make_unique<Pools>()) {
    volumeHead_ = volumeTail_ = pools_->volumes.Allocate();
    fileHead_ = fileTail_ = pools_->files.Allocate();
    commentHead_ = commentTail_ = pools_->comments.Allocate();
    mergeBases[0] = 0;
}

Catalog::~Catalog() = default;

void Catalog::AppendVolume() {
    VolumeRecord* blank = pools_->volumes.Allocate();
    volumeTail_->next = blank;
    volumeTail_ = blank;
}

void Catalog::AppendFileUnder(FileRecord* parent) {
    FileRecord* closed = fileTail_;
    FileRecord* blank = pools_->files.Allocate();
    blank->prev = closed;
    closed->next = blank;
    fileTail_ = blank;
    ++fileCount;
    // A record never hangs below one that cannot hold it, so no path can loop through it and no
    // later delete can leave it pointing at freed memory; it stays at the root of its volume.
    if (parent != nullptr && !CanHoldFile(*parent, *closed)) parent = nullptr;
    closed->parent = parent;
    closed->parentId = parent != nullptr ? parent->id : 0;
}

void Catalog::AppendFile() {
    FileRecord* closed = fileTail_;
    AppendFileUnder(FindParent(*closed));
    if (closed->parent != nullptr) {
        parentCacheId_ = closed->parentId;
        parentCache_ = closed->parent;
    }
}

void Catalog::AppendComment() {
    CommentRecord* blank = pools_->comments.Allocate();
    commentTail_->next = blank;
    commentTail_ = blank;
}

// Parents precede their children and a directory's children follow it closely, so the parent is
// found by a short walk backwards; the one-entry cache makes siblings free. Ids only grow along
// the list (every new record takes nextId, and a load keeps file order), so the walk also stops
// as soon as it passes below the wanted id, and it never leaves the record's own volume. Whether
// the record found may hold this one is AppendFileUnder's to decide.
FileRecord* Catalog::FindParent(const FileRecord& record) const {
    if (record.parentId == 0) return nullptr;
    if (parentCache_ != nullptr && record.parentId == parentCacheId_ && parentCache_ != &record &&
        parentCache_->volume == record.volume)
        return parentCache_;
    for (FileRecord* r = record.prev; r != nullptr; r = r->prev) {
        if (r->volume != record.volume || r->id < record.parentId) break;
        if (r->id == record.parentId) return r;
    }
    return nullptr;
}

bool CanHoldFile(const FileRecord& parent, const FileRecord& record) {
    return &parent != &record && HoldsFiles(parent.kind) && parent.volume == record.volume;
}

VolumeRecord* Catalog::FindVolume(uint16_t number) const {
    if (volumeCache_ != nullptr && volumeCacheNumber_ == number) return volumeCache_;
    for (VolumeRecord& v : Volumes()) {
        if (v.number == number) {
            volumeCache_ = &v;
            volumeCacheNumber_ = number;
            return &v;
        }
    }
    volumeCache_ = nullptr; // misses are never cached: a volume added later must be found
    return nullptr;
}

VolumeRecord* Catalog::FindVolumeById(uint32_t id) const {
    for (VolumeRecord& v : Volumes())
        if (v.id == id) return &v;
    return nullptr;
}

std::string Catalog::VolumeLabelPadded(uint16_t number) const {
    std::string label;
    for (const VolumeRecord& v : Volumes()) {
        if (v.number == number) {
            label = FieldText(v.label);
            break;
        }
    }
    label.resize(12, ' ');
    return label;
}

void Catalog::DeleteVolume(uint16_t number) {
    VolumeRecord* prev = nullptr;
    VolumeRecord* victim = nullptr;
    for (VolumeRecord* v = volumeHead_; v->next != nullptr; prev = v, v = v->next) {
        if (v->number == number) {
            victim = v;
            break;
        }
    }
    volumeCache_ = nullptr;
    if (victim == nullptr) return;
    const uint32_t volumeId = victim->id;
    if (prev == nullptr)
        volumeHead_ = victim->next;
    else
        prev->next = victim->next;
    extensions_.Drop(victim);
    pools_->volumes.Free(victim);

    for (FileRecord* f = fileHead_; f->next != nullptr;) {
        FileRecord* successor = f->next;
        if (f->volume == number) DeleteFileRecord(f);
        f = successor;
    }

    CommentRecord* cprev = nullptr;
    for (CommentRecord* c = commentHead_; c->next != nullptr;) {
        CommentRecord* successor = c->next;
        if (c->volumeId == volumeId) {
            if (cprev == nullptr)
                commentHead_ = successor;
            else
                cprev->next = successor;
            pools_->comments.Free(c);
        } else {
            cprev = c;
        }
        c = successor;
    }
}

void Catalog::DeleteFileRecord(FileRecord* record) {
    for (FileListObserver* observer : observers_)
        observer->RemoveFileRecord(record);
    FileRecord* successor = record->next;
    if (record == fileHead_)
        fileHead_ = successor;
    else
        record->prev->next = successor;
    successor->prev = record->prev;
    if (parentCache_ == record) parentCache_ = nullptr;
    extensions_.Drop(record);
    pools_->files.Free(record);
    --fileCount;
}

void Catalog::DeleteChildren(FileRecord* parent) {
    for (FileRecord* f = fileHead_; f->next != nullptr;) {
        FileRecord* successor = f->next;
        if (f->parent == parent) DeleteFileRecord(f);
        f = successor;
    }
}

void Catalog::DeleteComment(CommentRecord* comment) {
    CommentRecord* prev = nullptr;
    for (CommentRecord* c = commentHead_; c->next != nullptr; prev = c, c = c->next) {
        if (c != comment) continue;
        if (prev == nullptr)
            commentHead_ = c->next;
        else
            prev->next = c->next;
        pools_->comments.Free(c);
        return;
    }
}

void Catalog::RecomputeNextVolumeNumber() {
    uint16_t highest = 0;
    for (const VolumeRecord& v : Volumes())
        highest = std::max(highest, v.number);
    if (highest < kLastVolumeNumber) {
        nextVolumeNumber = static_cast<uint16_t>(highest + 1);
        return;
    }
    // Counting on past 65535 would wrap to a number in use: take the lowest free one instead.
    std::vector<bool> used(size_t(kLastVolumeNumber) + 1, false);
    for (const VolumeRecord& v : Volumes())
        used[v.number] = true;
    nextVolumeNumber = 0;
    for (uint32_t n = 1; n <= kLastVolumeNumber; ++n) {
        if (!used[n]) {
            nextVolumeNumber = static_cast<uint16_t>(n);
            return;
        }
    }
}

void Catalog::ClearCatalog() {
    volumeCache_ = nullptr;
    parentCache_ = nullptr;
    parentCacheId_ = 0;
    modified = false;
    // Windows holding file records are closed before the catalog is emptied; tell any left over.
    for (FileRecord& f : Files())
        for (FileListObserver* observer : observers_)
            observer->RemoveFileRecord(&f);
    pools_->volumes.Reset();
    pools_->files.Reset();
    pools_->comments.Reset();
    extensions_.Clear();
    volumeHead_ = volumeTail_ = pools_->volumes.Allocate();
    fileHead_ = fileTail_ = pools_->files.Allocate();
    commentHead_ = commentTail_ = pools_->comments.Allocate();
    fileCount = 0;
    nextId = 1;
    nextVolumeNumber = 1;
    fileName.clear();
    fileStamp = {};
    loadDamage.clear();
    merged = false;
    mergeCount = 0;
    mergeBases[0] = 0;
}

Catalog::VolumeNumberParts Catalog::SplitVolumeNumber(uint16_t number) const {
    if (!merged) return {0, number};
    // The bound table ends at 32767; a number above every bound belongs to the last catalog.
    int c = mergeCount;
    for (int k = 1; k <= mergeCount + 1 && k < static_cast<int>(mergeBases.size()); ++k) {
        if (mergeBases[k] >= number) {
            c = k - 1;
            break;
        }
    }
    return {c, static_cast<unsigned>(number - mergeBases[c])};
}

std::string Catalog::VolumeNumberText(uint16_t number) const {
    char digits[8];
    if (!merged) {
        std::snprintf(digits, sizeof digits, "%5u", static_cast<unsigned>(number));
        return digits;
    }
    const VolumeNumberParts parts = SplitVolumeNumber(number);
    std::snprintf(digits, sizeof digits, "%5u", parts.number);
    std::string text = digits;
    const size_t firstDigit = text.find_first_not_of(' ');
    const char letter = static_cast<char>('A' + parts.catalog);
    if (firstDigit == 0)
        text.insert(text.begin(), letter);
    else
        text[firstDigit - 1] = letter;
    return text;
}

std::string Catalog::VolumeTitle(const VolumeRecord& volume) const {
    // With real names the label as shown in the catalog window ("Doku \u00dc", not "DOKU _"), and
    // where the volume was read from.
    std::string title = VolumeNumberText(volume.number) + " " +
                        (longNames ? ShownText(extensions_.RealLabel(volume)) : FieldText(volume.label));
    if (const VolumeSource source = extensions_.Source(volume); longNames && source.Known()) {
        title += " - ";
        title += ShownText(source.path);
    }
    return title;
}

void Catalog::AddFileListObserver(FileListObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Catalog::NotifyFileRecordChanged(const FileRecord* record) const {
    for (FileListObserver* observer : observers_)
        observer->FileRecordChanged(record);
}

void Catalog::RemoveFileListObserver(FileListObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

namespace {
// The ancestors of a record, nearest first, as many as the array holds: a path of at most
// kMaxPathText characters needs no more than half of them.
size_t Ancestors(const FileRecord& record, const FileRecord* (&chain)[kMaxPathText]) {
    size_t n = 0;
    for (const FileRecord* p = record.parentId != 0 ? record.parent : nullptr;
         p != nullptr && n < kMaxPathText; p = p->parentId != 0 ? p->parent : nullptr) {
        chain[n++] = p;
    }
    return n;
}

std::string JoinPath(const FileRecord* const* chain, size_t n, const FileRecord* last) {
    std::string path;
    auto add = [&path](const FileRecord& r) {
        path += '\\';
        path += FieldText(r.name);
    };
    for (size_t i = n; i-- > 0 && path.size() < kMaxPathText;)
        add(*chain[i]);
    if (last != nullptr && path.size() < kMaxPathText) add(*last);
    if (path.size() > kMaxPathText) path.resize(kMaxPathText);
    return path;
}
} // namespace

// A chain deeper than the array (a real tree of Linux names can be thousands of levels deep): the
// path starts at the root all the same, and is cut at its end.
static std::string JoinDeepPath(const FileRecord& record, const FileRecord* last) {
    constexpr size_t kLevelsBound = size_t{1} << 24; // only a list damaged in memory goes further
    std::vector<const FileRecord*> chain;
    for (const FileRecord* p = record.parentId != 0 ? record.parent : nullptr;
         p != nullptr && chain.size() < kLevelsBound; p = p->parentId != 0 ? p->parent : nullptr)
        chain.push_back(p);
    return JoinPath(chain.data(), chain.size(), last);
}

static bool Deeper(const FileRecord* const* chain, size_t n) {
    return n == kMaxPathText && chain[n - 1]->parentId != 0 && chain[n - 1]->parent != nullptr;
}

std::string FullPath(const FileRecord& record) {
    const FileRecord* chain[kMaxPathText];
    const size_t n = Ancestors(record, chain);
    return Deeper(chain, n) ? JoinDeepPath(record, &record) : JoinPath(chain, n, &record);
}

std::string DirectoryPath(const FileRecord& record) {
    const FileRecord* chain[kMaxPathText];
    const size_t n = Ancestors(record, chain);
    return Deeper(chain, n) ? JoinDeepPath(record, nullptr) : JoinPath(chain, n, nullptr);
}

} // namespace shelfmap
