/*
 * Fills the blank record at the tail of a catalog's list and then calls the matching Append, after
 * which the filled record is the last real one. The pointer returned is that former tail. Volumes
 * and files draw their ids from the one nextId counter, so a test's ids follow the order of its
 * calls.
 */
#pragma once
// Small builders for catalog tests.
#include "catalog/Catalog.h"

#include <string>

namespace shelfmap::test {

inline VolumeRecord* AddVolume(Catalog& cat, uint16_t number, const std::string& label) {
    VolumeRecord* v = cat.VolumeTail();
    SetField(v->label, label);
    SetField(v->drive, "a:");
    v->number = number;
    v->id = cat.nextId++;
    v->diskSize = 1457664;
    v->freeSpace = 1000;
    cat.AppendVolume();
    return v;
}

// The parent must already be in the list, be a directory or archive and belong to the same volume;
// otherwise AppendFile puts the record at the root.
inline FileRecord* AddFile(Catalog& cat, uint16_t volume, const std::string& name, const FileRecord* parent,
                           FileKind kind = FileKind::File, int32_t size = 0) {
    FileRecord* f = cat.FileTail();
    SetField(f->name, name);
    f->kind = kind;
    f->size = size;
    f->volume = volume;
    f->id = cat.nextId++;
    f->parentId = parent != nullptr ? parent->id : 0;
    cat.AppendFile();
    return f;
}

// A file record with its size and packed date-time, as listings show them.
inline FileRecord* AddStampedFile(Catalog& cat, uint16_t volume, const std::string& name,
                                  const FileRecord* parent, int32_t size, uint32_t stamp,
                                  FileKind kind = FileKind::File) {
    FileRecord* f = AddFile(cat, volume, name, parent, kind, size);
    f->stamp = stamp;
    return f;
}

inline CommentRecord* AddComment(Catalog& cat, VolumeRecord* volume, const std::string& text) {
    CommentRecord* c = cat.CommentTail();
    SetField(c->text, text);
    c->volumeId = volume->id;
    // A second comment for the same volume takes over this pointer.
    volume->comment = c;
    cat.AppendComment();
    return c;
}

} // namespace shelfmap::test
