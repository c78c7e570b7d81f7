#pragma once
// Where the parents of the file records read by one load are looked for: the directories and
// archives read earlier in the same file. Among records sharing an id, the nearest one before the
// child is offered, as a backward search would find it; whether it may hold the child (on the same
// volume) is the catalog's rule, applied by AppendFileUnder. The index makes every lookup cost the
// same however the file is ordered, and a one-entry cache makes siblings cheaper still.
//
// The index is an OpenTable rather than a map of nodes: a catalog of a million files holds some
// ten thousand directories, and a node each cost more page faults than the whole rest of the load.

#include "catalog/Catalog.h"
#include "containers/OpenTable.h"

#include <cstdint>

namespace shelfmap {

class ParentIndex {
public:
    FileRecord* Find(uint32_t parentId) {
        if (parentId == 0) return nullptr;
        if (cacheId_ == parentId && cache_ != nullptr) return cache_;
        FileRecord* const* found = records_.Find(parentId);
        if (found == nullptr) return nullptr;
        cacheId_ = parentId;
        cache_ = *found;
        return cache_;
    }

    void Add(FileRecord* record) {
        // A parent id of 0 is the volume's root: a record of id 0 is never looked for.
        if (!HoldsFiles(record->kind) || record->id == 0) return;
        records_.Insert(record->id) = record; // a later record of the same id takes its place
        if (cacheId_ == record->id) cache_ = record;
    }

private:
    OpenTable<uint32_t, FileRecord*> records_;
    uint32_t cacheId_ = 0;
    FileRecord* cache_ = nullptr;
};

} // namespace shelfmap
