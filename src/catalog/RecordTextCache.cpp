/*
 * Maps a record's address to an offset and length in one shared text store.
 */
#include "catalog/RecordTextCache.h"

namespace shelfmap {

bool RecordTextCache::Find(const FileRecord* record, std::string_view& text) const {
    const Place* place = places_.Find(record);
    if (place == nullptr) return false;
    text = texts_.View(place->at, place->length);
    return true;
}

std::string_view RecordTextCache::Add(const FileRecord* record, std::string_view text) {
    uint32_t at = 0;
    // A refused text leaves places_ untouched, so a later Find still answers false.
    if (!texts_.Add(text, at)) return text;
    places_.Insert(record) = Place{at, uint32_t(text.size())};
    return texts_.View(at, text.size());
}

} // namespace shelfmap
