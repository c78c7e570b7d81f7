#pragma once
// Adding volumes to a catalog file at its end, for a command whose only change is new volumes
// (`shelfmap add`): the file is read once, without loading its files, and only the new records are
// written, where a save would write every record again into a new file. The file stays one that
// every release reads: the new records are base and extension records like any other, behind the
// ones it held (see docs/catalog-file.md, "Appending volumes").
//
// At every moment the file reads as the old catalog or the complete new one:
// 1. behind the old trailer go an append mark (the old trailer with the mark's tag), the new
//    records and a trailer that counts and sums the whole file as it will be; flushed to the disk.
//    The old trailer still closes the file, and the load takes its own mark behind it for an
//    append that did not finish: it reads the old catalog.
// 2. the old trailer's tag byte becomes the mark's, one byte written in place and flushed: the new
//    trailer holds, and the file reads as the new catalog.
// The header stays as it is (its date is that of the last whole save): a change of it would be a
// second place to write, and the step would no longer be one byte.
//
// Only a file that a save or an earlier append left complete takes an append: one that ends in its
// trailer, which holds, that the loader read without giving any record a new id or place, that
// is a regular file of one name (a hard link's other names would see the change) which may be
// written. Anything else is for the whole load and save, which the caller then runs.

#include "catalog/Catalog.h"
#include "catalog/CatalogTrailer.h"
#include "common/Outcome.h"
#include "platform/UniqueFd.h"

#include <string>

namespace shelfmap {

class CatalogAppend {
public:
    // Reads fileName into catalog (expected empty) for an append: its volumes and comments, not its
    // files, with nextId and nextVolumeNumber as a load of the whole file sets them, and
    // catalog.fileStamp. False when the file cannot take an append, or cannot even be read: the
    // catalog is then to be thrown away, and the file loaded and saved whole. Shows nothing.
    bool Begin(Catalog& catalog, const std::string& fileName);

    // Writes the volumes added to the catalog since Begin, their files and the comments added, at
    // the end of the file: Done, or Failed as SaveCatalog fails ("FILE: Save Failed: " and why),
    // the file then reading as it did.
    Outcome Finish(const Catalog& catalog);

    // The two steps of Finish, apart for the tests: after WriteRecords alone the file reads as it
    // did; Commit makes it read as the new catalog.
    Outcome WriteRecords(const Catalog& catalog);
    Outcome Commit();

private:
    bool Prepare(Catalog& catalog, const std::string& fileName);
    Outcome Failure(const std::string& why) const;

    std::string fileName_;
    std::string target_;
    UniqueFd fd_;
    catfile::CatalogEnd end_;
    size_t keptVolumes_ = 0;
    size_t keptComments_ = 0;
    FileStamp stamp_;
};

} // namespace shelfmap
