#include "catalog/RecordExtensions.h"

#include "catalog/Catalog.h"

namespace shelfmap {
namespace {

// The record's copy of its real name's first and last two bytes (none for an empty name).
void KeepNameEnds(FileRecord& file, std::string_view name) {
    const size_t n = name.size();
    file.nameHead = n == 0 ? '\0' : name[0];
    file.nameTail[0] = n < 2 ? '\0' : name[n - 2];
    file.nameTail[1] = n == 0 ? '\0' : name[n - 1];
}

// A text worth storing beside a field: fits its maximum, holds no NUL, and is not what the field
// already says.
enum class TextFit { Store, Remove, Refuse };
template <size_t N> inline TextFit Fit(std::string_view text, size_t maximum, const char (&field)[N]) {
    if (text.size() > maximum || text.find('\0') != std::string_view::npos) return TextFit::Refuse;
    if (text.empty()) return TextFit::Remove;
    // A text longer than the field cannot be what it says; a load sets a million such names.
    return text.size() <= N && text == FieldView(field) ? TextFit::Remove : TextFit::Store;
}

template <typename Map, typename Key> auto* Find(Map& map, Key key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

int64_t RecordExtensions::RealSize(const FileRecord& file) const {
    const std::optional<int64_t> stored = StoredSize(file);
    return stored ? *stored : file.size;
}

std::string RecordExtensions::RealName(const FileRecord& file) const {
    const std::string_view stored = StoredName(file);
    return stored.empty() ? FieldText(file.name) : std::string(stored);
}

int64_t RecordExtensions::RealDiskSize(const VolumeRecord& volume) const {
    const std::optional<VolumeSpace> stored = StoredSpace(volume);
    return stored ? stored->diskSize : volume.diskSize;
}

int64_t RecordExtensions::RealFreeSpace(const VolumeRecord& volume) const {
    const std::optional<VolumeSpace> stored = StoredSpace(volume);
    return stored ? stored->freeSpace : volume.freeSpace;
}

std::string RecordExtensions::RealLabel(const VolumeRecord& volume) const {
    const std::string_view stored = StoredLabel(volume);
    return stored.empty() ? FieldText(volume.label) : std::string(stored);
}

std::string RecordExtensions::RealComment(const VolumeRecord& volume) const {
    const std::string_view stored = StoredComment(volume);
    if (!stored.empty()) return std::string(stored);
    return volume.comment != nullptr ? FieldText(volume.comment->text) : std::string();
}

VolumeSource RecordExtensions::Source(const VolumeRecord& volume) const {
    const VolumeExtra* extra = Find(volumes_, &volume);
    if (extra == nullptr || extra->source.length == 0) return {};
    VolumeSource source;
    source.path = std::string(TextOf(extra->source));
    source.fileSystem = extra->fileSystem.length != 0 ? std::string(TextOf(extra->fileSystem)) : source.path;
    return source;
}

std::optional<int64_t> RecordExtensions::StoredSize(const FileRecord& file) const {
    const FileExtra* extra = SlotOf(file);
    if (extra == nullptr || !extra->HasSize()) return std::nullopt;
    return extra->size;
}

std::string_view RecordExtensions::StoredName(const FileRecord& file) const {
    const FileExtra* extra = SlotOf(file);
    return extra == nullptr ? std::string_view() : TextOf(extra->name);
}

std::optional<VolumeSpace> RecordExtensions::StoredSpace(const VolumeRecord& volume) const {
    const VolumeExtra* extra = Find(volumes_, &volume);
    if (extra == nullptr || !extra->hasSpace) return std::nullopt;
    return extra->space;
}

std::string_view RecordExtensions::StoredLabel(const VolumeRecord& volume) const {
    const VolumeExtra* extra = Find(volumes_, &volume);
    return extra == nullptr ? std::string_view() : TextOf(extra->label);
}

std::string_view RecordExtensions::StoredComment(const VolumeRecord& volume) const {
    const VolumeExtra* extra = Find(volumes_, &volume);
    return extra == nullptr ? std::string_view() : TextOf(extra->comment);
}

void RecordExtensions::SetRealSize(FileRecord& file, int64_t size) {
    // The marker of "no size" cannot be kept as a size; no file is that large a negative.
    if (size == kNoSize) return;
    if (size == file.size) {
        if (file.Extended()) {
            slots_[file.extension - 1].size = kNoSize;
            FreeSlot(file);
        }
        return;
    }
    GiveSlot(file).size = size;
}

void RecordExtensions::SetRealSpace(const VolumeRecord& volume, VolumeSpace space) {
    if (space.diskSize == volume.diskSize && space.freeSpace == volume.freeSpace) {
        if (VolumeExtra* extra = Find(volumes_, &volume)) {
            extra->hasSpace = false;
            if (extra->Empty()) Drop(&volume);
        }
        return;
    }
    VolumeExtra& extra = volumes_[&volume];
    extra.space = space;
    extra.hasSpace = true;
}

bool RecordExtensions::SetRealName(FileRecord& file, std::string_view name) {
    switch (Fit(name, kMaxName, file.name)) {
    case TextFit::Refuse:
        return false;
    case TextFit::Remove:
        if (file.Extended()) {
            Release(slots_[file.extension - 1].name);
            KeepNameEnds(file, {});
            FreeSlot(file);
        }
        return true;
    case TextFit::Store: {
        // The text goes in before the record is given a slot, so that a full arena leaves the
        // record as it was.
        uint32_t at = 0;
        if (!arena_.Add(name, at)) return false;
        PlaceText(GiveSlot(file).name, at, name.size());
        KeepNameEnds(file, name);
        return true;
    }
    }
    return false;
}

bool RecordExtensions::SetRealLabel(const VolumeRecord& volume, std::string_view label) {
    switch (Fit(label, kMaxLabel, volume.label)) {
    case TextFit::Refuse:
        return false;
    case TextFit::Remove:
        if (VolumeExtra* extra = Find(volumes_, &volume)) {
            Release(extra->label);
            if (extra->Empty()) Drop(&volume);
        }
        return true;
    case TextFit::Store:
        return StoreText(volumes_[&volume].label, label);
    }
    return false;
}

bool RecordExtensions::SetRealComment(const VolumeRecord& volume, std::string_view comment) {
    if (comment.size() > kMaxLabel || comment.find('\0') != std::string_view::npos) return false;
    if (comment.empty()) {
        if (VolumeExtra* extra = Find(volumes_, &volume)) {
            Release(extra->comment);
            if (extra->Empty()) Drop(&volume);
        }
        return true;
    }
    return StoreText(volumes_[&volume].comment, comment);
}

bool RecordExtensions::SetSource(const VolumeRecord& volume, const VolumeSource& source) {
    if (source.path.empty()) {
        if (VolumeExtra* extra = Find(volumes_, &volume)) {
            Release(extra->source);
            Release(extra->fileSystem);
            if (extra->Empty()) Drop(&volume);
        }
        return true;
    }
    const std::string_view fileSystem = source.fileSystem.empty() || source.fileSystem == source.path
                                            ? std::string_view()
                                            : source.fileSystem;
    auto usable = [](std::string_view path) {
        return !path.empty() && path.front() == '/' && path.size() <= kMaxLabel &&
               path.find('\0') == std::string_view::npos;
    };
    if (!usable(source.path) || (!fileSystem.empty() && !usable(fileSystem))) return false;
    // Both texts go in before either is placed, so that a full arena leaves the volume as it was.
    uint32_t pathAt = 0, fileSystemAt = 0;
    if (!arena_.Add(source.path, pathAt)) return false;
    if (!fileSystem.empty() && !arena_.Add(fileSystem, fileSystemAt)) {
        waste_ += source.path.size();
        return false;
    }
    VolumeExtra& extra = volumes_[&volume];
    Release(extra.fileSystem);
    if (!fileSystem.empty()) {
        extra.fileSystem.at = fileSystemAt;
        extra.fileSystem.length = uint16_t(fileSystem.size());
    }
    PlaceText(extra.source, pathAt, source.path.size());
    return true;
}

void RecordExtensions::Drop(const FileRecord* file) {
    if (file->extension == 0) return; // the usual case: deleting a volume asks once per file
    FileExtra& extra = slots_[file->extension - 1];
    Release(extra.name);
    extra = FileExtra{};
    freeSlots_.push_back(file->extension);
    // The record is about to be freed; its slot number goes with it.
    CompactIfWasteful();
}

const RecordExtensions::FileExtra* RecordExtensions::SlotOf(const FileRecord& file) const {
    return file.extension != 0 ? &slots_[file.extension - 1] : nullptr;
}

// Inline, like Fit: a load passes every other record through both.
inline RecordExtensions::FileExtra& RecordExtensions::GiveSlot(FileRecord& file) {
    if (file.extension == 0) {
        if (!freeSlots_.empty()) {
            file.extension = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            file.extension = static_cast<uint32_t>(slots_.Append(FileExtra{}) + 1);
        }
    }
    return slots_[file.extension - 1];
}

// Gives the slot back once it holds nothing.
void RecordExtensions::FreeSlot(FileRecord& file) {
    FileExtra& extra = slots_[file.extension - 1];
    if (!extra.Empty()) return;
    extra = FileExtra{};
    freeSlots_.push_back(file.extension);
    file.extension = 0;
    CompactIfWasteful();
}

void RecordExtensions::Drop(const VolumeRecord* volume) {
    auto it = volumes_.find(volume);
    if (it == volumes_.end()) return;
    Release(it->second.label);
    Release(it->second.source);
    Release(it->second.fileSystem);
    Release(it->second.comment);
    volumes_.erase(it);
    CompactIfWasteful();
}

void RecordExtensions::Clear() {
    slots_.Clear();
    freeSlots_.clear();
    freeSlots_.shrink_to_fit();
    volumes_.clear();
    arena_.Clear();
    waste_ = 0;
}

bool RecordExtensions::StoreText(TextRef& ref, std::string_view text) {
    // The arena copies a view into itself safely; only the compaction would move such a text, so
    // it waits until the text is in its new place.
    uint32_t at = 0;
    if (!arena_.Add(text, at)) return false;
    PlaceText(ref, at, text.size());
    return true;
}

void RecordExtensions::PlaceText(TextRef& ref, uint32_t at, size_t length) {
    Release(ref);
    ref.at = at;
    ref.length = uint16_t(length);
    CompactIfWasteful();
}

void RecordExtensions::Release(TextRef& ref) {
    waste_ += ref.length;
    ref = TextRef{};
}

void RecordExtensions::CompactIfWasteful() {
    constexpr size_t kTolerated = 4096;
    if (waste_ <= kTolerated || waste_ * 2 <= arena_.Bytes()) return;
    TextArena packed;
    // Every text fitted the arena before, so each fits the smaller one.
    auto move = [&](TextRef& ref) {
        if (ref.length != 0) packed.Add(TextOf(ref), ref.at);
    };
    for (size_t i = 0; i < slots_.size(); ++i)
        move(slots_[i].name);
    for (auto& [record, extra] : volumes_) {
        move(extra.label);
        move(extra.source);
        move(extra.fileSystem);
        move(extra.comment);
    }
    arena_.Swap(packed);
    waste_ = 0;
}

} // namespace shelfmap
