#pragma once
// Where a new volume is listed while it is being catalogued: the volume list of the catalog
// window. CatalogVolume hands the filled record over before it appends it to the catalog and
// before any of its files are read, so the window shows the volume at once.

#include "catalog/Catalog.h"

namespace shelfmap {

class VolumeListSink {
public:
    virtual ~VolumeListSink() = default;
    // volume is the catalog's record (it never moves while it lives); its fields are filled, its
    // files not yet recorded.
    virtual void AddVolume(VolumeRecord* volume) = 0;
};

} // namespace shelfmap
