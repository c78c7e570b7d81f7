#include "catalog/VolumeMaintenance.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/Utf8Text.h"

#include <cstdio>

namespace shelfmap {

bool DeleteCatalogVolume(Catalog& catalog, uint16_t number) {
    if (catalog.FindVolume(number) == nullptr) return false;
    catalog.DeleteVolume(number);
    catalog.modified = true;
    catalog.RecomputeNextVolumeNumber();
    return true;
}

RenumberResult RenumberCatalogVolume(Catalog& catalog, uint16_t from, uint16_t to) {
    VolumeRecord* volume = catalog.FindVolume(from);
    if (volume == nullptr) return RenumberResult::NoSuchVolume;
    // 0 means "no number" throughout the catalog: a volume never bears it.
    if (to == 0 || to > kRenumberMax) return RenumberResult::NumberOutOfRange;
    if (catalog.FindVolume(to) != nullptr) return RenumberResult::NumberInUse;
    volume->number = to;
    for (FileRecord& file : catalog.Files())
        if (file.volume == from) file.volume = to;
    catalog.RecomputeNextVolumeNumber();
    catalog.modified = true;
    return RenumberResult::Renumbered;
}

bool SetVolumeComment(Catalog& catalog, VolumeRecord& volume, const std::string& text) {
    if (CharacterCount(text) > kCommentMax || text.find('\0') != std::string::npos) return false;
    if (text.empty() && volume.comment != nullptr) {
        catalog.DeleteComment(volume.comment);
        volume.comment = nullptr;
        catalog.Extensions().SetRealComment(volume, {});
    } else {
        // A volume without a comment gets a record even for an empty text, as it always has.
        if (volume.comment == nullptr) {
            CommentRecord* record = catalog.CommentTail();
            record->volumeId = volume.id;
            volume.comment = record;
            catalog.AppendComment();
        }
        // The record holds 30 bytes: as much of the text as fits them, never half a character;
        // a longer text (letters beyond ASCII take two to four bytes) is kept in full beside it.
        SetField(volume.comment->text, std::string(Utf8Prefix(text, kCommentMax)));
        catalog.Extensions().SetRealComment(volume, text.size() > kCommentMax ? std::string_view(text)
                                                                              : std::string_view());
    }
    catalog.modified = true;
    return true;
}

std::string DeleteQuestionText(const Catalog& catalog, const VolumeRecord& volume) {
    char number[16];
    std::snprintf(number, sizeof number, "%-6u", static_cast<unsigned>(volume.number));
    return std::string(number) + "\r\n" + VolumeLabel(catalog, volume);
}

std::string RenumberPrompt(const Catalog& catalog, const VolumeRecord& volume) {
    return "Renumber Disk " + std::to_string(volume.number) + " - " + VolumeLabel(catalog, volume) +
           " - As Disk Number ....";
}

std::string CommentPrompt(const Catalog& catalog, const VolumeRecord& volume) {
    return "Disk Comment for " + std::to_string(volume.number) + " - " + VolumeLabel(catalog, volume);
}

} // namespace shelfmap
