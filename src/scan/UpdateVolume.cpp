#include "scan/UpdateVolume.h"

#include "catalog/Catalog.h"

#include <string>

namespace shelfmap {
namespace {

// Moves the staged volume and its files behind the catalog's records. Ids were given from the
// catalog's own next id, so they stay unique, and parents still precede their children. The real
// sizes, names, labels and sources beside the records go with them.
VolumeRecord* Transplant(Catalog& staging, Catalog& catalog) {
    VolumeRecord* moved = nullptr;
    for (const VolumeRecord& v : staging.Volumes()) {
        VolumeRecord* target = catalog.VolumeTail();
        VolumeRecord* const next = target->next;
        *target = v;
        target->next = next;
        target->comment = nullptr;
        catalog.AppendVolume();
        if (const auto space = staging.Extensions().StoredSpace(v))
            catalog.Extensions().SetRealSpace(*target, *space);
        catalog.Extensions().SetRealLabel(*target, staging.Extensions().StoredLabel(v));
        catalog.Extensions().SetSource(*target, staging.Extensions().Source(v));
        moved = target;
    }
    for (const FileRecord& f : staging.Files()) {
        FileRecord* target = catalog.FileTail();
        target->size = f.size;
        target->stamp = f.stamp;
        target->id = f.id;
        target->parentId = f.parentId;
        target->volume = f.volume;
        target->kind = f.kind;
        target->reserved = f.reserved;
        SetField(target->name, FieldText(f.name));
        catalog.AppendFile();
        if (const auto size = staging.Extensions().StoredSize(f))
            catalog.Extensions().SetRealSize(*target, *size);
        catalog.Extensions().SetRealName(*target, staging.Extensions().StoredName(f));
    }
    if (staging.nextId > catalog.nextId) catalog.nextId = staging.nextId;
    return moved;
}

} // namespace

UpdateOutcome UpdateVolume(VolumeScan& scan, const std::string& label, uint16_t number) {
    Catalog& catalog = scan.catalog;
    const VolumeRecord* old = catalog.FindVolume(number);
    if (old == nullptr) return UpdateOutcome::NoSuchVolume;
    const bool hadComment = old->comment != nullptr;
    const std::string comment = hadComment ? FieldText(old->comment->text) : std::string();
    const std::string fullComment(
        catalog.Extensions().StoredComment(*old)); // a comment longer than its record

    Catalog staging;
    staging.nextId = catalog.nextId;
    VolumeScan stagingScan{staging, scan.status, scan.drive, scan.options, nullptr};
    CatalogVolume(stagingScan, label, number);
    if (stagingScan.status.stopRequested) return UpdateOutcome::Stopped;
    if (stagingScan.readFailures > 0) {
        // What could not be read goes back to the caller, who says why the volume stays.
        scan.readFailures = stagingScan.readFailures;
        scan.unreadPlaces = stagingScan.unreadPlaces;
        scan.rootUnread = stagingScan.rootUnread;
        return UpdateOutcome::Incomplete;
    }

    catalog.DeleteVolume(number);
    VolumeRecord* volume = Transplant(staging, catalog);
    if (hadComment && volume != nullptr) {
        CommentRecord* record = catalog.CommentTail();
        SetField(record->text, comment);
        record->volumeId = volume->id;
        volume->comment = record;
        catalog.AppendComment();
        catalog.Extensions().SetRealComment(*volume, fullComment);
    }
    if (scan.volumeList != nullptr && volume != nullptr) scan.volumeList->AddVolume(volume);
    catalog.modified = true;
    return UpdateOutcome::Updated;
}

} // namespace shelfmap
