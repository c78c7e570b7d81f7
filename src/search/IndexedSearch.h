#pragma once
// A search of a catalog file through its name index (search/NameIndex.h): instead of loading the
// whole file, only the records the index says may match are read into a catalog of their own,
// with their parents and the volumes, and the usual pass runs over that catalog, so that the rows
// found, their paths, their order and every line made of them are those of a search of the whole
// file. The index is never needed: where it is missing, stale, damaged or of no help, the caller
// loads the whole file as before (and may then make the index for next time).

#include "catalog/Catalog.h"
#include "search/SearchCriteria.h"

#include <filesystem>
#include <string>

namespace shelfmap {

// The index of a catalog file in the cache directory: named by a checksum of the file's absolute
// path, so that each catalog has its own.
std::filesystem::path NameIndexFileFor(const std::string& catalogFile,
                                       const std::filesystem::path& cacheDirectory);

enum class IndexedLoad {
    Loaded,     // the catalog holds every record the search can find
    NoIndex,    // the index is missing, stale or damaged: to be made again
    NoHelp,     // the index is fine, but the search would read most of the file anyway
    NotIndexed, // the file or the search is not one an index serves (no trailer, DOS names, paths)
};

// Reads into catalog (empty) what a search of catalogFile with these criteria can find, through
// the index at indexFile. The catalog is left empty for every answer but Loaded.
IndexedLoad LoadSearchCandidates(Catalog& catalog, const std::string& catalogFile,
                                 const SearchCriteria& criteria, const std::filesystem::path& indexFile);

// Makes the index of the catalog, loaded in full from catalogFile, at indexFile. Answers an empty
// text, or why not (the file has no trailer, changed since the load, could not be written, ...).
std::string MakeNameIndex(const Catalog& catalog, const std::string& catalogFile,
                          const std::filesystem::path& indexFile);

} // namespace shelfmap
