/*
 * Attaches extension records to the base record followed last. Load checks the id, then stores a
 * size or a volume's space at once and hands text records to LoadPiece, which gathers the pieces
 * until the text is whole and passes it to Set. Each Follow and Interrupt ends an unfinished text,
 * so pieces never join across base records.
 */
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
            if (Counted(disk, diskTotal_) && Counted(free, freeTotal_))
                extensions_.SetRealSpace(*volume_, {disk, free});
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
    // Follow leaves just one of the two pointers set. This check lets Set dereference the one its
    // tag needs without testing it again.
    if (name ? file_ == nullptr : volume_ == nullptr) {
        DropText();
        return;
    }
    const catfile::TextPiece piece = catfile::DecodeTextPiece(record);
    if (piece.sequence == 0) {
        // The length is checked before anything is gathered, so text_ never grows past the maximum
        // of its tag.
        if (piece.length == 0 || piece.length > MaximumText(tag)) {
            DropText();
            return;
        }
        // Most texts fit in their first piece: they go to the record straight from the file's
        // bytes, without being put together first.
        if (piece.length <= catfile::kPieceTextSize) {
            Set(tag, std::string_view(reinterpret_cast<const char*>(piece.bytes), piece.length));
            return;
        }
        textTag_ = tag;
        textLength_ = piece.length;
        nextPiece_ = 0;
        text_.clear();
    }
    // After a drop textTag_ is 0, which no piece's tag equals, so the remaining pieces of a broken
    // text end here too. A new piece 0 starts over.
    if (textTag_ != tag || piece.length != textLength_ || piece.sequence != nextPiece_) {
        DropText();
        return;
    }
    // The last piece gives only what is left: a name of 70 bytes comes as 32, 32 and 6.
    const size_t n = std::min(catfile::kPieceTextSize, size_t(textLength_) - text_.size());
    text_.append(reinterpret_cast<const char*>(piece.bytes), n);
    ++nextPiece_;
    if (text_.size() < textLength_) return;
    Set(tag, text_);
}

size_t ExtensionLoader::MaximumText(uint8_t tag) {
    switch (tag) {
    case catfile::kFileNameTag:
        return RecordExtensions::kMaxName;
    case catfile::kVolumeSourceTag:
        return 2 * RecordExtensions::kMaxLabel + 1; // two paths and a NUL
    default:
        return RecordExtensions::kMaxLabel;
    }
}

void ExtensionLoader::Set(uint8_t tag, std::string_view text) {
    // A text the setter refuses (one holding a NUL, a source that names no absolute path) is
    // dropped like any other broken one.
    switch (tag) {
    case catfile::kFileNameTag:
        extensions_.SetRealName(*file_, text);
        break;
    case catfile::kVolumeLabelTag:
        extensions_.SetRealLabel(*volume_, text);
        break;
    case catfile::kVolumeCommentTag:
        extensions_.SetRealComment(*volume_, text);
        break;
    default:
        if (const VolumeSource source = catfile::SourceOfText(text); source.Known())
            extensions_.SetSource(*volume_, source);
        break;
    }
    // Resetting the tag leaves the bytes of text_ alone, so its buffer serves the next long text.
    DropText();
}

} // namespace shelfmap
