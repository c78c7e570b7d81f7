#include "search/IndexedSearch.h"

#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "catalog/ExtensionRecords.h"
#include "catalog/MappedCatalogFile.h"
#include "search/NameIndex.h"
#include "search/NameIndexFile.h"
#include "search/NamePattern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <xxhash.h>

namespace shelfmap {
namespace {

// Reading the records of a block costs some ten times what a load costs a record: beyond this
// share of the file's records, the whole load is as quick. A small catalog always takes the
// index, which costs it next to nothing either way.
constexpr uint64_t kMostShare = 8;
constexpr uint64_t kAlwaysRecords = 4096;

// Beyond this share of the file's records, reading the records found costs what the whole load
// does.
constexpr uint64_t kMostFoundShare = 2;

} // namespace

std::filesystem::path NameIndexFileFor(const std::string& catalogFile,
                                       const std::filesystem::path& cacheDirectory) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(catalogFile, ec);
    if (ec) absolute = catalogFile;
    // Where a link leads, as the save follows it: a catalog opened by its link and by its own
    // name shares one index.
    const std::filesystem::path real = std::filesystem::weakly_canonical(absolute, ec);
    const std::string key = (ec ? absolute : real).string();
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.idx",
                  static_cast<unsigned long long>(XXH3_64bits(key.data(), key.size())));
    return cacheDirectory / name;
}

IndexedLoad LoadSearchCandidates(Catalog& catalog, const std::string& catalogFile,
                                 const SearchCriteria& criteria, const std::filesystem::path& indexFile) {
    if (!criteria.longNames || criteria.matchPath) return IndexedLoad::NotIndexed;
    MappedCatalogFile file;
    std::string why;
    if (!file.Open(catalogFile, why)) return IndexedLoad::NotIndexed;
    NameIndex::State state = NameIndex::State::Missing;
    std::unique_ptr<NameIndex> index = NameIndex::Open(indexFile, file.Identity(), state);
    if (index == nullptr) return IndexedLoad::NoIndex;

    const NamePattern pattern(criteria.longPattern);
    if (pattern.MatchesEveryName()) return IndexedLoad::NoHelp;
    std::vector<std::string> texts = pattern.RequiredTexts();
    std::erase_if(texts, [](const std::string& text) { return text.size() < 3; });
    std::vector<uint32_t> blocks;
    if (!texts.empty() && !index->CandidateBlocks(texts, blocks)) return IndexedLoad::NoIndex;
    const uint64_t records = uint64_t(blocks.size()) * indexfile::kBlockRecords;
    // The file's own header, but promising no trailer: the records read are not the whole file.
    std::vector<uint8_t> bytes(file.Bytes(), file.Bytes() + catfile::kRecordSize);
    bytes[catfile::kHeaderFlags] = uint8_t(bytes[catfile::kHeaderFlags] & ~catfile::kEndsWithTrailer);
    if (!texts.empty() && (records <= kAlwaysRecords || records <= index->FileRecords() / kMostShare)) {
        std::vector<CatalogSpan> spans;
        if (!index->SpansFor(blocks, file, spans)) return IndexedLoad::NoIndex;
        uint64_t total = bytes.size();
        for (const CatalogSpan& span : spans)
            total += span.size;
        bytes.resize(total);
        // Spans that touch are read as one.
        uint64_t to = catfile::kRecordSize;
        for (size_t i = 0; i < spans.size();) {
            const uint64_t from = spans[i].offset;
            uint64_t size = spans[i].size;
            for (++i; i < spans.size() && spans[i].offset == from + size; ++i)
                size += spans[i].size;
            if (!file.Read(from, size, bytes.data() + to)) return IndexedLoad::NoIndex;
            to += size;
        }
    } else {
        // The trigrams narrow too little (or there are none): every name of the file is matched
        // as it is read, and only the records found are kept.
        bool tooMany = false;
        const uint64_t most = std::max<uint64_t>(kAlwaysRecords, index->FileRecords() / kMostFoundShare);
        if (!index->ScanRecords(file, pattern, most, bytes, tooMany)) return IndexedLoad::NoIndex;
        if (tooMany) return IndexedLoad::NoHelp;
    }
    if (LoadCatalogRecords(catalog, bytes.data(), bytes.size()) != 0) {
        catalog.ClearCatalog();
        return IndexedLoad::NoIndex;
    }
    catalog.fileStamp = file.Identity().stamp;
    return IndexedLoad::Loaded;
}

std::string MakeNameIndex(const Catalog& catalog, const std::string& catalogFile,
                          const std::filesystem::path& indexFile) {
    MappedCatalogFile file;
    std::string why;
    if (!file.Open(catalogFile, why)) return why;
    return WriteNameIndex(catalog, file, indexFile);
}

} // namespace shelfmap
