#pragma once
// Texts made for records, kept by the record's address: the listings' directory paths,
// each made once however many rows lie in its directory. One open-addressed table and one text
// store, both in bulk memory (containers/BulkMemory.h): a lookup reads a slot and the text, where a
// map of strings read a bucket, a node and a string in three places of the heap, and a listing
// of a hundred thousand rows in ten thousand directories asked for a path per row.

#include "containers/OpenTable.h"
#include "containers/TextArena.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shelfmap {

struct FileRecord;

class RecordTextCache {
public:
    RecordTextCache() = default;
    RecordTextCache(const RecordTextCache&) = delete;
    RecordTextCache& operator=(const RecordTextCache&) = delete;

    // The text kept for the record; false when there is none. The view holds until the next Add.
    bool Find(const FileRecord* record, std::string_view& text) const;
    // Keeps text (at most TextArena::kMaxText bytes) for a record that has none yet, and answers
    // the kept copy; a longer text is answered but not kept.
    std::string_view Add(const FileRecord* record, std::string_view text);

private:
    struct Place {
        uint32_t at;
        uint32_t length;
    };
    OpenTable<const FileRecord*, Place> places_;
    TextArena texts_;
};

} // namespace shelfmap
