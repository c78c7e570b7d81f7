#pragma once
// A consistency check of the catalog's references, for tests and the loader's fuzz target: records
// are recycled inside the catalog's pools, so a reference to a removed record would not be caught
// by a memory checker and has to be looked for.

#include "catalog/Catalog.h"

#include <string>

namespace shelfmap {

// Empty when every reference is sound; otherwise what the first broken one is:
// - the file list's back links and fileCount agree with its forward links;
// - a file with parentId 0 has no parent; any other file's parent is a directory or archive of
//   the same volume with that id, earlier in the list;
// - a volume's comment is in the comment list and carries the volume's id;
// - no two volumes share an id.
std::string FindBrokenReference(const Catalog& catalog);

} // namespace shelfmap
