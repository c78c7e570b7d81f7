/*
 * Decides from a snapshot of facts whether a menu command is enabled. Commands that touch the
 * catalog are first ruled out while the program is busy; then each command with a condition of its
 * own is tested against the facts. Nothing is stored here: the caller passes in the command's
 * previous state, which some rules hand back.
 */
#include "frame/MenuRules.h"

#include "catalog/Catalog.h"
#include "common/CommandIds.h"

namespace shelfmap {

bool ChangesCatalog(int id) {
    namespace c = command;
    switch (id) {
    case c::NewCatalog:
    case c::OpenCatalog:
    case c::SaveCatalog: // writes the catalog out: not while it is only half read
    case c::SaveCatalogAs:
    case c::MergeCatalog:
    case c::AddDisk:
    case c::DeleteDisk:
    case c::UpdateDisk:
    case c::RenumberDisk:
    case c::ModifyComment:
    case c::ProcessFile: // deletes, renames or moves files and their records
        return true;
    default:
        return false;
    }
}

bool CommandEnabled(int id, const MenuFacts& f, bool previouslyEnabled) {
    namespace c = command;
    // Comes before the switch so that it overrules every case below, and also reaches OpenCatalog,
    // which has no case there.
    if (f.busy && ChangesCatalog(id)) return false;
    const bool filled = !f.catalogEmpty;
    const bool listWindow = f.activeKind == WindowKind::Disk || f.activeKind == WindowKind::Search;
    switch (id) {
    // File
    case c::SaveCatalog:
        return f.hasFileName && !f.merged;
    case c::NewCatalog:
    case c::Print:
        return filled;
    case c::SaveCatalogAs:
        return filled && !f.merged;
    case c::MergeCatalog:
        // The count limits only a catalog that is already merged; unsaved changes rule out merging
        // in either case.
        return filled && !(f.merged && f.mergeCount >= kMaxMergeCount) && !f.modified;
    // Edit
    case c::Copy:
        return filled;
    // Maintain
    case c::AddDisk:
        return !f.merged;
    case c::DeleteDisk:
    case c::UpdateDisk:
    case c::RenumberDisk:
    case c::ModifyComment:
        return f.volumeSelected && !f.merged;
    case c::ProcessFile:
        return listWindow && f.fileSelected;
    // View
    case c::VolumeContents:
        // With another kind of window active, the item keeps the state it had.
        return f.activeKind == WindowKind::Catalog ? f.volumeSelected : previouslyEnabled;
    case c::Statistics:
        return f.activeKind == WindowKind::Catalog ? filled : previouslyEnabled;
    case c::ArchiveInternals:
        return listWindow && f.archiveSelected;
    case c::MergeFileCorrelation:
        return f.merged;
    // Search
    case c::SimpleSearch:
    case c::ComplexSearch:
        return filled;
    default:
        return true;
    }
}

} // namespace shelfmap
