#include "catalog/RecordExtensions.h"

#include "catalog/Catalog.h"

#include <limits>

namespace shelfmap {
namespace {

// A text worth storing beside a field: fits its maximum, holds no NUL, and is not what the field
// already says.
enum class TextFit { Store, Remove, Refuse };
TextFit Fit(std::string_view text, size_t maximum, std::string_view field) {
    if (text.size() > maximum || text.find('\0') != std::string_view::npos) return TextFit::Refuse;
    return text.empty() || text == field ? TextFit::Remove : TextFit::Store;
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
            if (extra->label.length == 0) Drop(&volume);
        }
        return;
    }
    VolumeExtra& extra = volumes_[&volume];
    extra.space = space;
    extra.hasSpace = true;
}

bool RecordExtensions::SetRealName(FileRecord& file, std::string_view name) {
    switch (Fit(name, kMaxName, FieldText(file.name))) {
    case TextFit::Refuse:
        return false;
    case TextFit::Remove:
        if (file.Extended()) {
            Release(slots_[file.extension - 1].name);
            FreeSlot(file);
        }
        return true;
    case TextFit::Store: {
        // The text may be a view into the arena, which giving a slot leaves alone.
        FileExtra& extra = GiveSlot(file);
        if (StoreText(extra.name, name)) return true;
        FreeSlot(file);
        return false;
    }
    }
    return false;
}

bool RecordExtensions::SetRealLabel(const VolumeRecord& volume, std::string_view label) {
    switch (Fit(label, kMaxLabel, FieldText(volume.label))) {
    case TextFit::Refuse:
        return false;
    case TextFit::Remove:
        if (VolumeExtra* extra = Find(volumes_, &volume)) {
            Release(extra->label);
            if (!extra->hasSpace) Drop(&volume);
        }
        return true;
    case TextFit::Store:
        return StoreText(volumes_[&volume].label, label);
    }
    return false;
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

RecordExtensions::FileExtra& RecordExtensions::GiveSlot(FileRecord& file) {
    if (file.extension == 0) {
        if (!freeSlots_.empty()) {
            file.extension = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            slots_.emplace_back();
            file.extension = static_cast<uint32_t>(slots_.size());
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
    volumes_.erase(it);
    CompactIfWasteful();
}

void RecordExtensions::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    freeSlots_.clear();
    freeSlots_.shrink_to_fit();
    volumes_.clear();
    arena_.clear();
    arena_.shrink_to_fit();
    waste_ = 0;
}

bool RecordExtensions::StoreText(TextRef& ref, std::string_view text) {
    // Offsets are 32 bits: an arena that would outgrow them takes no more text.
    if (arena_.size() + text.size() > std::numeric_limits<uint32_t>::max()) return false;
    // A view into the arena itself (one record's text given to another) would move with the
    // append or the compaction: only such a text is copied first. A load sets a million texts,
    // and a copy of each would be an allocation each.
    const bool inArena = !text.empty() && text.data() >= arena_.data() && text.data() < arena_.data() + arena_.size();
    const std::string copy = inArena ? std::string(text) : std::string();
    const std::string_view source = inArena ? std::string_view(copy) : text;
    Release(ref);
    CompactIfWasteful();
    ref.at = uint32_t(arena_.size());
    ref.length = uint16_t(source.size());
    ref.first = source.empty() ? '\0' : source[0];
    arena_ += source;
    return true;
}

void RecordExtensions::Release(TextRef& ref) {
    waste_ += ref.length;
    ref = TextRef{};
}

void RecordExtensions::CompactIfWasteful() {
    constexpr size_t kTolerated = 4096;
    if (waste_ <= kTolerated || waste_ * 2 <= arena_.size()) return;
    std::string packed;
    packed.reserve(arena_.size() - waste_);
    auto move = [&](TextRef& ref) {
        if (ref.length == 0) return;
        const uint32_t at = uint32_t(packed.size());
        packed.append(arena_, ref.at, ref.length);
        ref.at = at;
    };
    for (FileExtra& extra : slots_) move(extra.name);
    for (auto& [record, extra] : volumes_) move(extra.label);
    arena_ = std::move(packed);
    waste_ = 0;
}

} // namespace shelfmap
