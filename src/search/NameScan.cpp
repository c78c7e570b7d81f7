// A pattern the trigrams narrow too little: every name of the catalog file is matched where it
// lies, in one walk, which also notes where each record found is and what it takes its parent
// from (the index's links, read alongside), so that only the records found and their folders are
// read.
#include "catalog/CatalogRecords.h"
#include "catalog/ExtensionRecords.h"
#include "search/NameIndex.h"
#include "search/NameIndexFile.h"
#include "search/NamePattern.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace shelfmap {

using namespace indexfile;

namespace {

constexpr uint64_t kNoLink = ~uint64_t(0);

struct ScannedRecord {
    uint64_t ordinal = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t link = kNoLink;
    uint32_t id = 0;
    uint32_t parentId = 0;
};

uint16_t Get16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

bool NameIndex::ScanSpans(const MappedCatalogFile& file, const NamePattern& pattern, uint64_t most,
                          std::vector<CatalogSpan>& spans, bool& tooMany) {
    spans.clear();
    tooMany = false;
    const uint8_t* links = Need(linksAt_, linksSize_);
    if (links == nullptr) return false;
    const uint8_t* linksEnd = links + linksSize_;
    file.ReadAhead();
    const uint8_t* bytes = file.Bytes();

    // Directories and archives, the only records a link leads to, and the records found.
    std::vector<ScannedRecord> holders;
    std::vector<ScannedRecord> found;
    ScannedRecord current;
    bool open = false;
    bool holds = false;
    bool matched = false;
    // The name field counts unless a name record that the loader keeps for certain follows.
    bool fieldCounts = true;
    std::string_view field;
    // Whether the record before is the file record or one of its own extension records: an
    // extension record after anything else is dropped by the loader.
    bool followsOwn = false;
    std::string text;
    size_t length = 0;
    uint16_t nextPiece = 0;
    uint64_t ordinal = 0;

    const auto close = [&](uint64_t at) {
        if (!open) return;
        current.size = at - current.offset;
        if (!matched && fieldCounts) matched = pattern.Matches(field);
        if (matched) found.push_back(current);
        if (holds) holders.push_back(current);
        open = false;
    };
    for (uint64_t at = catfile::kRecordSize; at < file.RecordsEnd(); at += catfile::kRecordSize) {
        const uint8_t* record = bytes + at;
        const uint8_t tag = record[0];
        if (tag == catfile::kFileTag || tag == catfile::kVolumeTag || tag == catfile::kCommentTag) close(at);
        if (tag == catfile::kFileTag) {
            uint64_t back = 0;
            if (!GetVarint(links, linksEnd, back) || back > ordinal) return false;
            current = {ordinal,
                       at,
                       0,
                       back == 0 ? kNoLink : ordinal - back,
                       Get32(record + catfile::kFileId),
                       Get32(record + catfile::kFileParentId)};
            ++ordinal;
            const uint8_t kind = record[catfile::kFileKind];
            holds = kind == uint8_t(FileKind::Directory) ||
                    (kind >= uint8_t(FileKind::ZipArchive) && kind <= uint8_t(FileKind::PakArchive));
            open = true;
            matched = false;
            fieldCounts = true;
            followsOwn = true;
            // The name field as the loader takes it: up to its NUL, one byte short of its width at most.
            const auto* name = reinterpret_cast<const char*>(record + catfile::kFileName);
            field = std::string_view(name, strnlen(name, sizeof FileRecord::name - 1));
            text.clear();
            nextPiece = 0;
            continue;
        }
        const bool own =
            open && catfile::IsExtensionTag(tag) && Get32(record + catfile::kExtensionId) == current.id;
        if (own && tag == catfile::kFileNameTag && !matched) {
            const uint16_t piece = Get16(record + catfile::kPieceSequence);
            // Whatever else the loader may make of more name records, the field may count again.
            const bool firstText = fieldCounts && nextPiece == 0;
            fieldCounts = true;
            const std::string_view bytesOfPiece(reinterpret_cast<const char*>(record + catfile::kPieceText),
                                                catfile::kPieceTextSize);
            if (piece == 0) {
                length = Get16(record + catfile::kPieceLength);
                text.clear();
                nextPiece = 1;
                if (length > 0 && length <= catfile::kPieceTextSize) {
                    // Most names fit one piece: matched where they lie. One right behind its record,
                    // without a NUL, is the name the record shows (or the same as its field).
                    const std::string_view name = bytesOfPiece.substr(0, length);
                    if (firstText && followsOwn && name.find('\0') == std::string_view::npos)
                        fieldCounts = false;
                    matched = pattern.Matches(name);
                } else {
                    text.append(bytesOfPiece);
                }
            } else if (piece == nextPiece && !text.empty()) {
                ++nextPiece;
                text.append(bytesOfPiece);
                if (text.size() >= length) {
                    matched = pattern.Matches(std::string_view(text).substr(0, length));
                    text.clear();
                }
            }
        }
        followsOwn = followsOwn && own;
    }
    close(file.RecordsEnd());
    if (ordinal != fileRecords_) return false;
    if (found.size() > most) {
        tooMany = true;
        return true;
    }

    // The records found and the folders their paths go through, each once, in file order.
    const auto holder = [&](uint64_t k) -> const ScannedRecord* {
        const auto it = std::lower_bound(holders.begin(), holders.end(), k,
                                         [](const ScannedRecord& r, uint64_t o) { return r.ordinal < o; });
        return it != holders.end() && it->ordinal == k ? &*it : nullptr;
    };
    std::vector<const ScannedRecord*> wanted;
    std::vector<bool> seen(fileRecords_, false);
    std::vector<const ScannedRecord*> todo;
    for (const ScannedRecord& record : found)
        todo.push_back(&record);
    while (!todo.empty()) {
        const ScannedRecord* record = todo.back();
        todo.pop_back();
        if (seen[record->ordinal]) continue;
        seen[record->ordinal] = true;
        wanted.push_back(record);
        if (record->link == kNoLink) {
            if (record->parentId != 0) return false;
            continue;
        }
        const ScannedRecord* parent = holder(record->link);
        if (parent == nullptr || parent->id != record->parentId) return false;
        todo.push_back(parent);
    }
    std::sort(wanted.begin(), wanted.end(),
              [](const ScannedRecord* a, const ScannedRecord* b) { return a->ordinal < b->ordinal; });
    std::vector<CatalogSpan> records;
    records.reserve(wanted.size());
    for (const ScannedRecord* record : wanted)
        records.push_back({record->offset, record->size});
    return MergeOthers(records, file, spans);
}

} // namespace shelfmap
