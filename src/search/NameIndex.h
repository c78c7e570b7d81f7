#pragma once
// The name index of a catalog file: which blocks of 64 file records hold a name with a given
// trigram (three bytes of the name's folded form, common/NameFold.h), as the fast locate tools
// keep it. A search with long names looks up the trigrams of the texts its pattern requires
// (NamePattern::RequiredTexts), reads from the catalog file only the records of the blocks that
// hold all of them, with the records their paths go through and the volumes, and runs the usual
// pass over those: the index only narrows what is read, the pattern decides what is found. So
// the answer is the same with and without it; a block that holds no match costs a little time.
//
// For each file record the index keeps the record the loader takes its parent from (the nearest
// directory or archive before it with its parent id, catalog/ParentIndex.h), so that the records
// read make the same parents, and the same paths, as a load of the whole file. The layout is in
// search/NameIndexFile.h; the file lives in the cache directory and is only believed while it
// names the catalog file as it is now.

#include "catalog/Catalog.h"
#include "catalog/MappedCatalogFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace shelfmap {

class NamePattern;

// Writes the index of the catalog, loaded from the file mapped, to indexFile (a temporary file
// renamed over it). Answers an empty text, or why it was not written: the catalog is damaged,
// merged or not the file's content as it is now, a file record's parent is not where the
// loader would find it again, or the file could not be written.
std::string WriteNameIndex(const Catalog& catalog, const MappedCatalogFile& file,
                           const std::filesystem::path& indexFile);

// A run of bytes of the catalog file.
struct CatalogSpan {
    uint64_t offset = 0;
    uint64_t size = 0;
};

class NameIndex {
public:
    ~NameIndex();
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    enum class State { Usable, Missing, Stale, Damaged };
    // Maps indexFile and checks that it was made from the catalog file of this identity. Answers
    // nullptr, with the state why, when it was not.
    static std::unique_ptr<NameIndex> Open(const std::filesystem::path& indexFile,
                                           const CatalogIdentity& catalog, State& state);

    uint64_t FileRecords() const { return fileRecords_; }
    uint64_t Blocks() const { return blocks_; }

    // The blocks whose names hold every trigram of every text (texts shorter than three bytes say
    // nothing), ascending. False when the index turns out to be damaged.
    bool CandidateBlocks(const std::vector<std::string>& texts, std::vector<uint32_t>& blocks);

    // What to read of the catalog file for these blocks, in file order: the records of the
    // blocks, each with the records it takes its parent from up to its volume's root, and every
    // record that is not a file record (volumes, comments). False when the index or the file does
    // not hold what the index says (damage).
    bool SpansFor(const std::vector<uint32_t>& blocks, const MappedCatalogFile& file,
                  std::vector<CatalogSpan>& spans);
    // The records whose names the pattern matches, found by matching every name of the file
    // (search/NameScan.cpp), with their folders and the other records, appended to stream as a
    // load reads them: for the patterns whose trigrams narrow too little. tooMany, with nothing
    // appended, when more than `most` records match.
    bool ScanRecords(const MappedCatalogFile& file, const NamePattern& pattern, uint64_t most,
                     std::vector<uint8_t>& stream, bool& tooMany);

private:
    NameIndex() = default;
    struct Block;
    // The bytes [offset, offset + size) of the index, checked against their chunk sums the first
    // time; nullptr when they are out of the file or damaged.
    const uint8_t* Need(uint64_t offset, uint64_t size);
    // Where a trigram's block list lies in the postings, and how many blocks it names.
    struct List {
        uint64_t count = 0;
        uint64_t from = 0;
        uint64_t end = 0;
    };
    bool FindList(uint32_t trigram, List& list, bool& present);
    // Hands each block of the list to each (ascending) until it answers false; false when the
    // list is damaged.
    template <typename Each> bool DecodeList(const List& list, Each&& each);
    const Block* ReadBlock(uint32_t block, const MappedCatalogFile& file);
    bool SpansForRecords(std::vector<uint64_t> records, const MappedCatalogFile& file,
                         std::vector<CatalogSpan>& spans);
    // The records' spans (in file order) merged with the spans of the other records into spans.
    bool MergeOthers(const std::vector<CatalogSpan>& records, const MappedCatalogFile& file,
                     std::vector<CatalogSpan>& spans);

    int fd_ = -1;
    const uint8_t* bytes_ = nullptr;
    uint64_t size_ = 0;
    uint64_t checkedEnd_ = 0; // the chunk sums begin here
    const uint8_t* sums_ = nullptr;
    std::vector<bool> checked_;
    uint64_t fileRecords_ = 0;
    uint64_t blocks_ = 0;
    uint64_t spanCount_ = 0, spansAt_ = 0, blocksAt_ = 0, linksAt_ = 0, linksSize_ = 0;
    uint64_t trigramCount_ = 0, trigramsAt_ = 0, postingsAt_ = 0, postingsSize_ = 0;
    std::unordered_map<uint32_t, std::unique_ptr<Block>> blockCache_;
};

} // namespace shelfmap
