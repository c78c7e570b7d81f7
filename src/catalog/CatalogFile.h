#pragma once
// The catalog file (*.cat): SaveCatalog writes the whole catalog through a temporary file that
// then takes the target's name in one step; LoadCatalog reads a file into the catalog, or merges
// it into a read-only view of several catalogs. The format and how damaged or foreign files are
// read are described in docs/catalog-file.md. Neither shows anything: each answers an Outcome
// whose text the desktop puts in its message box and the command line writes on standard error.

#include "catalog/Catalog.h"
#include "common/Outcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace shelfmap {

// What a load tells the main window when it ends; the frame implements it.
class CatalogEvents {
public:
    virtual ~CatalogEvents() = default;
    // The load completed: the catalog window rebuilds its list (CatalogRefresh).
    virtual void Refresh() = 0;
    // The user cancelled the load: the catalog must end empty, as the New command leaves it.
    virtual void EmptyAsNew() = 0;
};

// The file a save of fileName replaces: where a symbolic link points, so that the link stays a
// link and the catalog it names is the one brought up to date.
std::filesystem::path CatalogSaveTarget(const std::string& fileName);

// The stamp of a file now (where a symbolic link points); not Known() when there is none.
FileStamp StampOfFile(const std::string& fileName);
FileStamp StampOfOpenFile(int fd);
// Whether the catalog's file has been replaced or changed since the catalog last loaded or saved
// it. A file that is gone, or a catalog whose file was never read, has nothing to lose: false.
bool CatalogFileChangedSince(const Catalog& catalog, const std::string& fileName);

// The name of the temporary file a save writes first, in the target's directory.
constexpr char kSaveTempName[] = "SHELFMAP.TF~";

// Writes the catalog to fileName: Done without a text, or Failed with "FILE: Save Failed: " and
// the cause (caption "Error", tone Error), the catalog and the target file then unchanged. Does
// not touch modified.
Outcome SaveCatalog(const Catalog& catalog, const std::string& fileName);

// Why a save to fileName could not even begin (its folder missing, not a folder, or not
// writable), as SaveCatalog would say it; empty when it may. Lets a command refuse before it
// does work that only the save would lose.
std::string CatalogSaveProblem(const std::string& fileName);

namespace catfile {
struct CatalogEnd;
}

struct CatalogLoadOptions {
    // False reads a file as a program that knows only the base records does: the extension
    // records (real sizes, names and labels) are skipped like any record of an unknown tag.
    bool readExtensions = true;
    // Set for an append (CatalogAppend.h): only the volumes and the comments are loaded, the file
    // records are read for their ids alone (nextId and nextVolumeNumber come out as a whole load
    // sets them), and *end tells where the records end and whether the file may take an append.
    // Not for a merge.
    catfile::CatalogEnd* end = nullptr;
};

// Why fileName cannot be loaded ("FILE: No such file or directory", "FILE: Permission denied",
// "FILE: Is a directory", "FILE: Not a valid catalog file!", ...), or empty when its header reads
// as a catalog's. Lets a command look before it gives up the catalog it has.
std::string CatalogFileProblem(const std::string& fileName);

// Reads fileName into the catalog (merge false; the catalog is expected empty) or adds it as the
// next catalog of a merged view with base added to every volume number (merge true). Progress and
// Cancel go through OpenProgress(); catalog.busy is set while records are read. Answers:
// - Done when the file was read, without a text; or, for a damaged or incomplete file read as far
//   as it could be, with "FILE is damaged or incomplete: N records could be read" as a Warning
//   (caption "Error"), which catalog.loadDamage also keeps;
// - Failed for a refusal, with its text (CatalogFileProblem) as a Warning, caption "Error", the
//   catalog left as it was; Failed without a text when a merged view holds kMaxMergeCount
//   catalogs already (the command that would merge is not offered then);
// - Cancelled when the user cancelled: the catalog is emptied (events->EmptyAsNew(), or
//   ClearCatalog without events).
Outcome LoadCatalog(Catalog& catalog, const std::string& fileName, bool merge, uint16_t base,
                    CatalogEvents* events = nullptr, const CatalogLoadOptions& options = {});

// Reads records held in memory (the header record first) into an empty catalog as LoadCatalog
// reads a file, without progress, Cancel or the trailer's check: the search index hands it the
// records of a file that a search can find. Answers how many file records found no parent among
// the records before them (0 when every record came with its parents).
uint64_t LoadCatalogRecords(Catalog& catalog, const uint8_t* bytes, size_t size);

// The bytes of a catalog file for this catalog, in blocks of whole records, handed to sink in file
// order; stops and answers false as soon as sink answers false. savedStamp is the header's date.
// A record's extension records, if it has extension data, come right behind it.
using CatalogSink = std::function<bool(const uint8_t* bytes, size_t size)>;
bool WriteCatalogRecords(const Catalog& catalog, uint32_t savedStamp, const CatalogSink& sink);

// The records an append writes behind a file's trailer (CatalogAppend.h): the append mark, then
// the volumes of catalog after its first keptVolumes, every file record, the comments after its
// first keptComments (each with its extension records, as WriteCatalogRecords writes them), and a
// trailer that counts and sums the whole file as it will be once the old trailer is the mark.
bool WriteAppendedRecords(const Catalog& catalog, const catfile::CatalogEnd& end, size_t keptVolumes,
                          size_t keptComments, const CatalogSink& sink);

// A save's answer when fileName could not be saved: "FILE: Save Failed: " and why, as an error.
Outcome SaveFailure(const std::string& fileName, const std::string& why);

// The current local date and time, packed as in the catalog (clamped to 1980-2107).
uint32_t CurrentPackedDateTime();

} // namespace shelfmap
