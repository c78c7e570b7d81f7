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
    uint64_t start = 0; // where its bytes are kept
    uint64_t link = kNoLink;
    uint32_t id = 0;
    uint32_t parentId = 0;
};

uint16_t Get16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// The pattern's test of a name, refused first on its first and last two bytes as the search pass
// refuses a record on those it keeps (FileRecord::nameHead and nameTail).
bool Matches(const NamePattern& pattern, std::string_view name) {
    const size_t n = name.size();
    const char tail[2] = {n >= 2 ? name[n - 2] : '\0', n >= 1 ? name[n - 1] : '\0'};
    return pattern.MayMatch(n >= 1 ? name[0] : '\0', tail) && pattern.Matches(name);
}

} // namespace

bool NameIndex::ScanRecords(const MappedCatalogFile& file, const NamePattern& pattern, uint64_t most,
                            std::vector<uint8_t>& stream, bool& tooMany) {
    tooMany = false;
    const uint8_t* links = Need(linksAt_, linksSize_);
    if (links == nullptr) return false;
    const uint8_t* linksEnd = links + linksSize_;
    // The file is read in runs of records, as a load reads it: mapping it costs a fault a page.
    constexpr uint64_t kRun = 25600 * catfile::kRecordSize;
    std::vector<uint8_t> run(kRun);
    // The bytes of every directory, archive and record found, and of the other records (volumes,
    // comments), kept as they go by: a record's folders come before it.
    std::vector<uint8_t> kept;
    // Room no copy has to grow into; what is not written takes no memory.
    kept.reserve(file.RecordsEnd() / 4);
    std::vector<uint8_t> pending;
    struct Other {
        uint64_t offset;
        uint64_t start;
    };
    std::vector<Other> others;

    // Directories and archives, the only records a link leads to, and the records found.
    std::vector<ScannedRecord> holders;
    std::vector<ScannedRecord> found;
    ScannedRecord current;
    bool open = false;
    bool holds = false;
    bool matched = false;
    // The name field counts unless a name record that the loader keeps for certain follows.
    bool fieldCounts = true;
    char fieldText[sizeof FileRecord::name] = {};
    size_t fieldSize = 0;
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
        if (!matched && fieldCounts) matched = Matches(pattern, std::string_view(fieldText, fieldSize));
        if (matched || holds) {
            current.start = kept.size();
            kept.insert(kept.end(), pending.begin(), pending.end());
        }
        if (matched) found.push_back(current);
        if (holds) holders.push_back(current);
        open = false;
    };
    const uint64_t recordsEnd = file.RecordsEnd();
    for (uint64_t runAt = catfile::kRecordSize; runAt < recordsEnd; runAt += kRun) {
        const uint64_t runSize = std::min(kRun, recordsEnd - runAt);
        if (!file.Read(runAt, runSize, run.data())) return false;
        for (uint64_t i = 0; i < runSize; i += catfile::kRecordSize) {
            const uint64_t at = runAt + i;
            const uint8_t* record = run.data() + i;
            const uint8_t tag = record[0];
            if (tag == catfile::kFileTag || tag == catfile::kVolumeTag || tag == catfile::kCommentTag)
                close(at);
            if (tag != catfile::kFileTag && !open) {
                // A volume, a comment, or what follows one: read as it is.
                others.push_back({at, kept.size()});
                kept.insert(kept.end(), record, record + catfile::kRecordSize);
                continue;
            }
            if (tag != catfile::kFileTag)
                pending.insert(pending.end(), record, record + catfile::kRecordSize);
            if (tag == catfile::kFileTag) {
                uint64_t back = 0;
                if (!GetVarint(links, linksEnd, back) || back > ordinal) return false;
                current = ScannedRecord{};
                current.ordinal = ordinal;
                current.offset = at;
                current.link = back == 0 ? kNoLink : ordinal - back;
                current.id = Get32(record + catfile::kFileId);
                current.parentId = Get32(record + catfile::kFileParentId);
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
                fieldSize = strnlen(name, sizeof FileRecord::name - 1);
                std::memcpy(fieldText, name, fieldSize);
                pending.assign(record, record + catfile::kRecordSize);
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
                const std::string_view bytesOfPiece(
                    reinterpret_cast<const char*>(record + catfile::kPieceText), catfile::kPieceTextSize);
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
                        matched = Matches(pattern, name);
                    } else {
                        text.append(bytesOfPiece);
                    }
                } else if (piece == nextPiece && !text.empty()) {
                    ++nextPiece;
                    text.append(bytesOfPiece);
                    if (text.size() >= length) {
                        matched = Matches(pattern, std::string_view(text).substr(0, length));
                        text.clear();
                    }
                }
            }
            followsOwn = followsOwn && own;
        }
    }
    close(recordsEnd);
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
    // In file order, with the other records where they were.
    uint64_t total = stream.size() + others.size() * catfile::kRecordSize;
    for (const ScannedRecord* record : wanted)
        total += record->size;
    stream.reserve(total);
    size_t o = 0;
    const auto other = [&](size_t i) {
        stream.insert(stream.end(), kept.begin() + int64_t(others[i].start),
                      kept.begin() + int64_t(others[i].start + catfile::kRecordSize));
    };
    for (const ScannedRecord* record : wanted) {
        while (o < others.size() && others[o].offset < record->offset)
            other(o++);
        stream.insert(stream.end(), kept.begin() + int64_t(record->start),
                      kept.begin() + int64_t(record->start + record->size));
    }
    while (o < others.size())
        other(o++);
    return true;
}

} // namespace shelfmap
