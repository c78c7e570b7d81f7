/*
 * Walks the file list, then the comments and volumes, and answers at the first mismatch with a
 * text naming where it is. A parent or comment pointer is looked up among the addresses already
 * collected from the lists before anything is read through it, so a stray one is reported without
 * being followed.
 */
#include "catalog/CatalogCheck.h"

#include <unordered_set>

namespace shelfmap {

std::string FindBrokenReference(const Catalog& catalog) {
    std::unordered_set<const FileRecord*> earlier;
    uint32_t count = 0;
    const FileRecord* previous = nullptr;
    for (const FileRecord& file : catalog.Files()) {
        const std::string name = "file " + std::to_string(file.id) + " (" + FieldText(file.name) + ")";
        if (file.prev != previous) return name + ": back link does not match";
        if (file.parentId == 0) {
            if (file.parent != nullptr) return name + ": parent without parentId";
        } else {
            if (file.parent == nullptr) return name + ": parentId without parent";
            // Must precede the checks that read through the parent; a file enters the set only
            // after its own checks, so one that is its own parent fails here.
            if (earlier.count(file.parent) == 0) return name + ": parent is not an earlier record";
            if (file.parent->id != file.parentId) return name + ": parent has another id";
            if (file.parent->volume != file.volume) return name + ": parent on another volume";
            if (file.parent->kind == FileKind::File) return name + ": parent is a plain file";
        }
        earlier.insert(&file);
        previous = &file;
        ++count;
    }
    // For an empty list, previous is still null and the tail's back link must be null too.
    if (catalog.FileTail()->prev != previous) return "file list: blank tail's back link does not match";
    if (count != catalog.fileCount)
        return "fileCount " + std::to_string(catalog.fileCount) + " for " + std::to_string(count) +
               " records";

    std::unordered_set<const CommentRecord*> comments;
    for (const CommentRecord& comment : catalog.Comments())
        comments.insert(&comment);
    std::unordered_set<uint32_t> volumeIds;
    for (const VolumeRecord& volume : catalog.Volumes()) {
        const std::string name = "volume " + std::to_string(volume.number);
        if (!volumeIds.insert(volume.id).second) return name + ": id " + std::to_string(volume.id) + " twice";
        if (volume.comment == nullptr) continue;
        if (comments.count(volume.comment) == 0) return name + ": comment not in the comment list";
        if (volume.comment->volumeId != volume.id) return name + ": comment of another volume";
    }
    return {};
}

} // namespace shelfmap
