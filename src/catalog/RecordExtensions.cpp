#include "catalog/RecordExtensions.h"

#include "catalog/Catalog.h"

#include <cstring>

namespace shelfmap {
namespace {

static_assert(RecordExtensions::kMaxName <= TextArena::kMaxText && RecordExtensions::kMaxLabel <= TextArena::kMaxText);

// A text worth storing beside a fixed field: fits its maximum, holds no NUL, and is not what the
// field already says. A text too long for the field cannot be what it says, so only a short one
// is compared: a load sets a name for many records.
enum class TextFit { Store, Remove, Refuse };
template <size_t N> TextFit Fit(std::string_view text, size_t maximum, const char (&field)[N]) {
    if (text.size() > maximum || std::memchr(text.data(), '\0', text.size()) != nullptr) return TextFit::Refuse;
    if (text.empty()) return TextFit::Remove;
    return text.size() <= N && text == FieldText(field) ? TextFit::Remove : TextFit::Store;
}

template <typename Key, typename Value> Value* Find(std::unordered_map<Key, Value>& map, Key key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
template <typename Key, typename Value> const Value* Find(const std::unordered_map<Key, Value>& map, Key key) {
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

std::optional<int64_t> RecordExtensions::StoredSize(const FileRecord& file) const {
    const FileExtra* extra = files_.Find(&file);
    if (extra == nullptr || !extra->hasSize) return std::nullopt;
    return extra->size;
}

std::string_view RecordExtensions::StoredName(const FileRecord& file) const {
    const FileExtra* extra = files_.Find(&file);
    return extra == nullptr ? std::string_view() : TextOf(extra->nameAt, extra->nameLength);
}

std::optional<VolumeSpace> RecordExtensions::StoredSpace(const VolumeRecord& volume) const {
    const VolumeExtra* extra = Find(volumes_, &volume);
    if (extra == nullptr || !extra->hasSpace) return std::nullopt;
    return extra->space;
}

std::string_view RecordExtensions::StoredLabel(const VolumeRecord& volume) const {
    const VolumeExtra* extra = Find(volumes_, &volume);
    return extra == nullptr ? std::string_view() : TextOf(extra->labelAt, extra->labelLength);
}

void RecordExtensions::SetRealSize(const FileRecord& file, int64_t size) {
    if (size == file.size) {
        if (FileExtra* extra = files_.Find(&file)) {
            extra->hasSize = false;
            if (extra->nameLength == 0) Drop(&file);
        }
        return;
    }
    FileExtra& extra = files_[&file];
    extra.size = size;
    extra.hasSize = true;
}

void RecordExtensions::SetRealSpace(const VolumeRecord& volume, VolumeSpace space) {
    if (space.diskSize == volume.diskSize && space.freeSpace == volume.freeSpace) {
        if (VolumeExtra* extra = Find(volumes_, &volume)) {
            extra->hasSpace = false;
            if (extra->labelLength == 0) Drop(&volume);
        }
        return;
    }
    VolumeExtra& extra = volumes_[&volume];
    extra.space = space;
    extra.hasSpace = true;
}

bool RecordExtensions::SetRealName(const FileRecord& file, std::string_view name) {
    switch (Fit(name, kMaxName, file.name)) {
    case TextFit::Refuse:
        return false;
    case TextFit::Remove:
        if (FileExtra* extra = files_.Find(&file)) {
            Release(extra->nameAt, extra->nameLength);
            if (!extra->hasSize) Drop(&file);
        }
        return true;
    case TextFit::Store: {
        FileExtra& extra = files_[&file];
        return StoreText(extra.nameAt, extra.nameLength, name);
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
            Release(extra->labelAt, extra->labelLength);
            if (!extra->hasSpace) Drop(&volume);
        }
        return true;
    case TextFit::Store: {
        VolumeExtra& extra = volumes_[&volume];
        return StoreText(extra.labelAt, extra.labelLength, label);
    }
    }
    return false;
}

void RecordExtensions::Drop(const FileRecord* file) {
    if (files_.empty()) return; // the usual case: deleting a volume asks once per file
    FileExtra* extra = files_.Find(file);
    if (extra == nullptr) return;
    Release(extra->nameAt, extra->nameLength);
    files_.Erase(file);
    CompactIfWasteful();
}

void RecordExtensions::Drop(const VolumeRecord* volume) {
    auto it = volumes_.find(volume);
    if (it == volumes_.end()) return;
    Release(it->second.labelAt, it->second.labelLength);
    volumes_.erase(it);
    CompactIfWasteful();
}

void RecordExtensions::Clear() {
    files_.Clear();
    volumes_.clear();
    arena_.Clear();
    waste_ = 0;
}

bool RecordExtensions::StoreText(uint32_t& at, uint16_t& length, std::string_view text) {
    // The new text goes in before the old one is released: text may be a view into the arena,
    // which stays as it is until the compaction below.
    uint32_t newAt = 0;
    if (!arena_.Add(text, newAt)) return false;
    Release(at, length);
    at = newAt;
    length = uint16_t(text.size());
    CompactIfWasteful();
    return true;
}

void RecordExtensions::Release(uint32_t& at, uint16_t& length) {
    waste_ += length;
    at = 0;
    length = 0;
}

void RecordExtensions::Compact() {
    TextArena packed;
    auto move = [&](uint32_t& at, uint16_t length) {
        if (length == 0) return;
        uint32_t newAt = 0;
        // The packed arena holds less than the full one did, so it takes every text.
        packed.Add(arena_.View(at, length), newAt);
        at = newAt;
    };
    files_.ForEachValue([&](FileExtra& extra) { move(extra.nameAt, extra.nameLength); });
    for (auto& [record, extra] : volumes_) move(extra.labelAt, extra.labelLength);
    arena_.Swap(packed);
    waste_ = 0;
}

} // namespace shelfmap
