#pragma once
// Update Disk's catalogue step, walked first and applied after: the disk is read into a staging
// catalog, and only when that walk read every place to its end are the volume's old records
// replaced by the new ones. A walk that broke off (a disk pulled out, a read error) leaves the
// volume exactly as it was. The volume keeps its number and its comment; its id, sizes, date and
// files are new.

#include "scan/DirectoryWalker.h"

namespace shelfmap {

// Stopped: the user stopped the walk (ScanStatus::stopRequested); the volume is kept as it was.
enum class UpdateOutcome { Updated, Incomplete, Stopped, NoSuchVolume };

// Catalogues the disk in the current drive (its root current, as for CatalogVolume) as the
// volume `number` of scan.catalog, under `label`. Lists the new volume in scan.volumeList on
// success; marks the catalog modified only then.
UpdateOutcome UpdateVolume(VolumeScan& scan, const std::string& label, uint16_t number);

} // namespace shelfmap
