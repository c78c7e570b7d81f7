#include "catalog/ExtensionLoad.h"

#include "catalog/Catalog.h"
#include "catalog/ExtensionRecords.h"

#include <algorithm>

namespace shelfmap {

void ExtensionLoader::Load(const uint8_t* record) {
    if (catfile::ExtensionId(record) != id_) {
        DropText();
        return;
    }
    switch (record[0]) {
    case catfile::kFileSizeTag:
        if (file_ != nullptr && Counted(catfile::ExtensionSize(record), fileTotal_))
            extensions_.SetRealSize(*file_, catfile::ExtensionSize(record));
        break;
    case catfile::kVolumeSpaceTag:
        if (volume_ != nullptr) {
            const int64_t disk = catfile::ExtensionSize(record);
            const int64_t free = catfile::ExtensionFreeSpace(record);
            if (Counted(disk, diskTotal_) && Counted(free, freeTotal_)) extensions_.SetRealSpace(*volume_, {disk, free});
        }
        break;
    default:
        LoadPiece(record);
        break;
    }
}

void ExtensionLoader::LoadPiece(const uint8_t* record) {
    const uint8_t tag = record[0];
    const bool name = tag == catfile::kFileNameTag;
    if (name ? file_ == nullptr : volume_ == nullptr) {
        DropText();
        return;
    }
    const catfile::TextPiece piece = catfile::DecodeTextPiece(record);
    if (piece.sequence == 0) {
        const size_t maximum = name ? RecordExtensions::kMaxName : RecordExtensions::kMaxLabel;
        if (piece.length == 0 || piece.length > maximum) {
            DropText();
            return;
        }
        // Most texts fit in their first piece: they go to the record straight from the file's
        // bytes, without being put together first.
        if (piece.length <= catfile::kPieceTextSize) {
            Set(name, std::string_view(reinterpret_cast<const char*>(piece.bytes), piece.length));
            return;
        }
        textTag_ = tag;
        textLength_ = piece.length;
        nextPiece_ = 0;
        text_.clear();
    }
    if (textTag_ != tag || piece.length != textLength_ || piece.sequence != nextPiece_) {
        DropText();
        return;
    }
    const size_t n = std::min(catfile::kPieceTextSize, size_t(textLength_) - text_.size());
    text_.append(reinterpret_cast<const char*>(piece.bytes), n);
    ++nextPiece_;
    if (text_.size() < textLength_) return;
    Set(name, text_);
}

void ExtensionLoader::Set(bool name, std::string_view text) {
    // A text the setter refuses (one holding a NUL) is dropped like any other broken one.
    if (name)
        extensions_.SetRealName(*file_, text);
    else
        extensions_.SetRealLabel(*volume_, text);
    DropText();
}

} // namespace shelfmap
