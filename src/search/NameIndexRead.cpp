// Reading a name index (search/NameIndex.h): the file is mapped, and each part of it is checked
// against its chunk's sum the first time it is read, so that a search touches and checks only the
// trigrams and blocks it needs.
#include "catalog/CatalogRecords.h"
#include "search/NameIndex.h"
#include "search/NameIndexFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace shelfmap {

using namespace indexfile;

// The records of one block as the catalog file holds them, and the record each takes its parent
// from (an ordinal, or kNoLink).
struct NameIndex::Block {
    // Ordinal 0 is a real record, so "no parent" needs a value of its own here. In the file, 0 can
    // mean none because links are stored as distances back, and no record is its own parent.
    static constexpr uint64_t kNoLink = ~uint64_t(0);
    // Indexed by ordinal % kBlockRecords. The last block may be short, and only its first slots
    // are then filled, so an ordinal must be checked against fileRecords_ before it is looked up
    // here.
    std::array<CatalogSpan, kBlockRecords> records;
    std::array<uint64_t, kBlockRecords> links;
    // Kept beside the links so that SpansForRecords can check a link against the ids in the
    // catalog file itself.
    std::array<uint32_t, kBlockRecords> ids;
    std::array<uint32_t, kBlockRecords> parentIds;
};

// Also cleans up after an Open that gave up halfway: each member keeps its default until its step
// succeeded, so only what was really acquired is released.
NameIndex::~NameIndex() {
    if (bytes_ != nullptr) ::munmap(const_cast<uint8_t*>(bytes_), size_);
    if (fd_ >= 0) ::close(fd_);
}

// The state is set ahead of each group of checks, so that a plain return of nullptr reports the
// right reason: Missing until the file opens, then Damaged, and Stale only once the header has
// proved intact.
std::unique_ptr<NameIndex> NameIndex::Open(const std::filesystem::path& indexFile,
                                           const CatalogIdentity& catalog, State& state) {
    std::unique_ptr<NameIndex> index(new NameIndex());
    state = State::Missing;
    index->fd_ = ::open(indexFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (index->fd_ < 0) return nullptr;
    state = State::Damaged;
    struct stat info {};
    // The smallest size that lets the header fields be read from the mapping before anything about
    // the file is known.
    if (::fstat(index->fd_, &info) != 0 || !S_ISREG(info.st_mode) || uint64_t(info.st_size) < kHeaderSize + 8)
        return nullptr;
    index->size_ = uint64_t(info.st_size);
    // WriteNameIndex renames a new file over the old name rather than rewriting it, so an index
    // made again meanwhile leaves the bytes mapped here as they were.
    void* map = ::mmap(nullptr, index->size_, PROT_READ, MAP_SHARED, index->fd_, 0);
    if (map == MAP_FAILED) return nullptr;
    index->bytes_ = static_cast<const uint8_t*>(map);
    const uint8_t* h = index->bytes_;

    // The chunk sums first, by their own sum; then the header by its chunk's.
    const uint64_t checkedEnd = Get64(h + kChunkSumsAt);
    // This bound comes before the sums below, so that they cannot wrap on a damaged value. The
    // size must then fit exactly: with 200000 checked bytes there are 4 chunks, the last one
    // partial, and the file must have 200000 + 4 * 8 + 8 = 200040 bytes. A file cut short or grown
    // fails here.
    if (checkedEnd < kHeaderSize || checkedEnd > index->size_) return nullptr;
    const uint64_t chunks = (checkedEnd + kChunkSize - 1) / kChunkSize;
    if (index->size_ != checkedEnd + chunks * 8 + 8) return nullptr;
    index->sums_ = h + checkedEnd;
    if (XXH3_64bits(index->sums_, chunks * 8) != Get64(index->sums_ + chunks * 8)) return nullptr;
    // Need works from sums_, checkedEnd_ and checked_, so all three must be set before its first
    // call, just below.
    index->checkedEnd_ = checkedEnd;
    index->checked_.assign(chunks, false);
    if (index->Need(0, kHeaderSize) == nullptr) return nullptr;
    if (std::memcmp(h + kHeaderMagic, kMagic, sizeof kMagic) != 0 || Get32(h + kHeaderFormat) != kFormat ||
        Get32(h + kHeaderBlockRecords) != kBlockRecords)
        return nullptr;

    CatalogIdentity made;
    made.stamp.device = Get64(h + kCatalogDevice);
    made.stamp.inode = Get64(h + kCatalogInode);
    made.stamp.size = int64_t(Get64(h + kCatalogSize));
    made.stamp.modifiedNs = int64_t(Get64(h + kCatalogModified));
    made.records = Get64(h + kCatalogRecords);
    made.hash = Get64(h + kCatalogHash);
    if (!(made == catalog)) {
        state = State::Stale;
        return nullptr;
    }

    // The section offsets are only copied here; the bytes they lead to go through Need when they
    // are first used.
    NameIndex& x = *index;
    x.fileRecords_ = Get64(h + kFileRecords);
    x.spanCount_ = Get64(h + kSpanCount);
    x.spansAt_ = Get64(h + kSpansAt);
    x.blocks_ = Get64(h + kBlockCount);
    x.blocksAt_ = Get64(h + kBlocksAt);
    x.linksAt_ = Get64(h + kLinksAt);
    x.linksSize_ = Get64(h + kLinksSize);
    x.trigramCount_ = Get64(h + kTrigramCount);
    x.trigramsAt_ = Get64(h + kTrigramsAt);
    x.postingsAt_ = Get64(h + kPostingsAt);
    x.postingsSize_ = Get64(h + kPostingsSize);
    // Sizes that no catalog file of this identity can have are damage too.
    const uint64_t most = catalog.records;
    // These limits also bound the loops and allocations made from the counts later. The block
    // count must be the record count rounded up, 130 records making 3 blocks, and must fit the
    // 32-bit block numbers used throughout.
    if (x.fileRecords_ > most || x.spanCount_ > most ||
        x.blocks_ != (x.fileRecords_ + kBlockRecords - 1) / kBlockRecords ||
        x.trigramCount_ > (uint64_t(1) << 24) || x.blocks_ > UINT32_MAX)
        return nullptr;
    state = State::Usable;
    return index;
}

// Checking marks chunks in checked_, so even a lookup changes the index: threads sharing one would
// have to take turns. A chunk that fails is not marked, and fails again at the next call.
const uint8_t* NameIndex::Need(uint64_t offset, uint64_t size) {
    // Written as a subtraction because offset + size could wrap for a damaged offset or size.
    if (offset > checkedEnd_ || size > checkedEnd_ - offset) return nullptr;
    // An empty range has no last byte: offset + size - 1 would wrap at offset 0.
    if (size == 0) return bytes_ + offset;
    // A range may cross chunks: 16 bytes at offset 65530 end at 65545, so chunks 0 and 1 are both
    // checked.
    for (uint64_t c = offset / kChunkSize; c <= (offset + size - 1) / kChunkSize; ++c) {
        if (checked_[c]) continue;
        const uint64_t at = c * kChunkSize;
        if (XXH3_64bits(bytes_ + at, std::min(kChunkSize, checkedEnd_ - at)) != Get64(sums_ + c * 8))
            return nullptr;
        checked_[c] = true;
    }
    return bytes_ + offset;
}

// Binary search over the ascending directory. A trigram no name holds is a good answer, true with
// present false; false means damage only.
bool NameIndex::FindList(uint32_t trigram, List& list, bool& present) {
    present = false;
    uint64_t low = 0;
    uint64_t high = trigramCount_;
    while (low < high) {
        const uint64_t mid = low + (high - low) / 2;
        const uint8_t* e = Need(trigramsAt_ + mid * kTrigramSize, kTrigramSize);
        if (e == nullptr) return false;
        const uint32_t t = Get32(e);
        if (t < trigram) {
            low = mid + 1;
        } else if (t > trigram) {
            high = mid;
        } else {
            // The list ends where the next one begins.
            const uint8_t* next = mid + 1 < trigramCount_
                                      ? Need(trigramsAt_ + (mid + 1) * kTrigramSize, kTrigramSize)
                                      : nullptr;
            if (mid + 1 < trigramCount_ && next == nullptr) return false;
            list.count = Get32(e + 4);
            list.from = Get64(e + 8);
            list.end = next != nullptr ? Get64(next + 8) : postingsSize_;
            present = true;
            // The end comes from another entry than the start, so their order is checked before
            // DecodeList subtracts them. The count is bounded because CandidateBlocks reserves
            // room by it.
            return list.from <= list.end && list.end <= postingsSize_ && list.count <= blocks_;
        }
    }
    return true;
}

// The stored numbers are differences: 5, 3, 130 stand for blocks 5, 8 and 138. The whole list is
// checked by Need first, even if each stops early; stopping early is no damage and answers true.
template <typename Each> bool NameIndex::DecodeList(const List& list, Each&& each) {
    const uint8_t* p = Need(postingsAt_ + list.from, list.end - list.from);
    if (p == nullptr) return false;
    const uint8_t* end = p + (list.end - list.from);
    uint64_t value = 0;
    for (uint64_t i = 0; i < list.count; ++i) {
        uint64_t v = 0;
        // After the first number a difference of 0 would name the same block twice, which the
        // writer never does.
        if (!GetVarint(p, end, v) || (i > 0 && v == 0)) return false;
        value += v;
        if (value >= blocks_) return false;
        if (!each(uint32_t(value))) break;
    }
    return true;
}

// The bytes are looked up as they are, while the index was built from folded names, so the texts
// must come folded already. "abcd" gives the trigrams "abc" and "bcd".
bool NameIndex::CandidateBlocks(const std::vector<std::string>& texts, std::vector<uint32_t>& blocks) {
    std::vector<uint32_t> trigrams;
    for (const std::string& text : texts) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        for (size_t i = 0; i + 3 <= text.size(); ++i)
            trigrams.push_back(uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2]);
    }
    std::sort(trigrams.begin(), trigrams.end());
    trigrams.erase(std::unique(trigrams.begin(), trigrams.end()), trigrams.end());
    blocks.clear();
    // Nothing to narrow by, so every block remains a candidate.
    if (trigrams.empty()) {
        for (uint64_t b = 0; b < blocks_; ++b)
            blocks.push_back(uint32_t(b));
        return true;
    }
    std::vector<List> lists(trigrams.size());
    for (size_t i = 0; i < trigrams.size(); ++i) {
        bool present = false;
        if (!FindList(trigrams[i], lists[i], present)) return false;
        if (!present) return true; // no name holds it: nothing to read
    }
    // The shortest list first; each longer one only keeps what is in both, read as far as the
    // last block kept. A few blocks are read quicker than the long lists that would rule them out.
    constexpr size_t kFewBlocks = 16;
    std::sort(lists.begin(), lists.end(), [](const List& a, const List& b) { return a.count < b.count; });
    blocks.reserve(lists.front().count);
    if (!DecodeList(lists.front(), [&](uint32_t b) {
            blocks.push_back(b);
            return true;
        }))
        return false;
    // Stopping at kFewBlocks may leave blocks that lack some of the trigrams. That costs reading,
    // not correctness, since the pattern is still matched against the names.
    for (size_t i = 1; i < lists.size() && blocks.size() > kFewBlocks; ++i) {
        size_t at = 0;
        size_t kept = 0;
        if (!DecodeList(lists[i], [&](uint32_t b) {
                // Both sides ascend, so one pass intersects them in place: {2, 5, 9} against 1, 5,
                // 9, 12 keeps 5 and 9. kept never passes at, so no block is overwritten before it
                // was compared. Once the blocks run out, the rest of the list cannot matter.
                while (at < blocks.size() && blocks[at] < b)
                    ++at;
                if (at == blocks.size()) return false;
                if (blocks[at] == b) blocks[kept++] = blocks[at++];
                return true;
            }))
            return false;
        blocks.resize(kept);
    }
    return true;
}

// The pointer stays good as long as the index lives: blocks are never dropped from the cache. A
// block that fails partway is not cached.
const NameIndex::Block* NameIndex::ReadBlock(uint32_t b, const MappedCatalogFile& file) {
    if (b >= blocks_) return nullptr;
    if (const auto it = blockCache_.find(b); it != blockCache_.end()) return it->second.get();
    const uint8_t* entry = Need(blocksAt_ + uint64_t(b) * kBlockSize, kBlockSize);
    if (entry == nullptr) return nullptr;
    uint64_t at = Get64(entry);
    const uint64_t linkAt = Get64(entry + 8);
    const uint64_t first = uint64_t(b) * kBlockRecords;
    // With 130 records, block 2 begins at record 128 and holds 2. The subtraction cannot wrap,
    // because b is below blocks_.
    const uint64_t count = std::min<uint64_t>(kBlockRecords, fileRecords_ - first);
    if (linkAt > linksSize_) return nullptr;
    // A 64-bit varint takes at most 10 bytes, so this is room enough for the block's links without
    // knowing where they end; near the end of the section it is cut to what is left.
    const uint64_t room = std::min<uint64_t>(count * 10, linksSize_ - linkAt);
    const uint8_t* p = Need(linksAt_ + linkAt, room);
    if (p == nullptr) return nullptr;
    const uint8_t* end = p + room;

    // The block's records lie up to where the next block's begin: read at once (scattered pages
    // of a mapping each cost a fault, which on a virtual machine is dear).
    uint64_t recordsEnd = file.RecordsEnd();
    if (b + 1 < blocks_) {
        const uint8_t* next = Need(blocksAt_ + (uint64_t(b) + 1) * kBlockSize, kBlockSize);
        if (next == nullptr || Get64(next) > recordsEnd || Get64(next) < at) return nullptr;
        recordsEnd = Get64(next);
    }
    // Needed for the last block, which has no next entry to compare with; otherwise the size below
    // would wrap.
    if (at > recordsEnd) return nullptr;
    std::vector<uint8_t> bytes(recordsEnd - at);
    if (!file.Read(at, bytes.size(), bytes.data())) return nullptr;
    const uint64_t base = at;
    const auto tagAt = [&](uint64_t offset) { return bytes[offset - base]; };

    auto block = std::make_unique<Block>();
    for (uint64_t k = 0; k < count; ++k) {
        // Past the other records between two file records, to the next file record.
        while (at < recordsEnd && tagAt(at) != catfile::kFileTag)
            at += catfile::kRecordSize;
        if (at >= recordsEnd || at % catfile::kRecordSize != 0) return nullptr;
        // The same rule as LayOut in the builder: extension and unknown records go with the file
        // record before them, while a volume or comment ends it and is supplied by MergeOthers
        // instead. The two must agree, or records would be lost or read twice.
        uint64_t stop = at + catfile::kRecordSize;
        while (stop < recordsEnd && tagAt(stop) != catfile::kFileTag && tagAt(stop) != catfile::kVolumeTag &&
               tagAt(stop) != catfile::kCommentTag)
            stop += catfile::kRecordSize;
        block->records[k] = {at, stop - at};
        block->ids[k] = Get32(bytes.data() + (at - base) + catfile::kFileId);
        block->parentIds[k] = Get32(bytes.data() + (at - base) + catfile::kFileParentId);
        uint64_t back = 0;
        // A link cannot reach back past the first record. Record 3 of block 1 is ordinal 67, so a
        // distance of 60 leads to ordinal 7, in block 0.
        if (!GetVarint(p, end, back) || back > first + k) return nullptr;
        block->links[k] = back == 0 ? Block::kNoLink : first + k - back;
        at = stop;
    }
    return blockCache_.emplace(b, std::move(block)).first->second.get();
}

bool NameIndex::SpansFor(const std::vector<uint32_t>& blocks, const MappedCatalogFile& file,
                         std::vector<CatalogSpan>& spans) {
    std::vector<uint64_t> records;
    for (const uint32_t b : blocks)
        for (uint64_t k = uint64_t(b) * kBlockRecords;
             k < std::min<uint64_t>(fileRecords_, (uint64_t(b) + 1) * kBlockRecords); ++k)
            records.push_back(k);
    return SpansForRecords(std::move(records), file, spans);
}

bool NameIndex::SpansForRecords(std::vector<uint64_t> todo, const MappedCatalogFile& file,
                                std::vector<CatalogSpan>& spans) {
    spans.clear();
    // Every record asked for, and what each takes its parent from, to the root.
    std::vector<uint64_t> wanted;
    // Records of one folder share their ancestors; each is taken once, and its chain is not walked
    // again. As links only lead backwards, every chain ends.
    std::unordered_set<uint64_t> seen;
    while (!todo.empty()) {
        const uint64_t k = todo.back();
        todo.pop_back();
        if (k >= fileRecords_) return false;
        if (!seen.insert(k).second) continue;
        const Block* block = ReadBlock(uint32_t(k / kBlockRecords), file);
        if (block == nullptr) return false;
        wanted.push_back(k);
        const uint64_t link = block->links[k % kBlockRecords];
        if (link != Block::kNoLink) todo.push_back(link);
    }
    // Each record's link must bear the parent id the record names (none: the record names none),
    // or the index is not this file's.
    for (const uint64_t k : wanted) {
        const Block& block = *blockCache_.at(k / kBlockRecords);
        const uint64_t link = block.links[k % kBlockRecords];
        const uint32_t parentId = block.parentIds[k % kBlockRecords];
        if (link == Block::kNoLink) {
            if (parentId != 0) return false;
            continue;
        }
        // The walk above has also visited each linked record, so its block is in the cache and at
        // cannot throw.
        const Block& linked = *blockCache_.at(link / kBlockRecords);
        if (linked.ids[link % kBlockRecords] != parentId) return false;
    }
    // Ordinals follow file order, so this puts parents before their children again. The loader
    // looks for the nearest earlier record with the parent id; leaving out others in between
    // cannot change which one that is.
    std::sort(wanted.begin(), wanted.end());

    std::vector<CatalogSpan> records;
    records.reserve(wanted.size());
    for (const uint64_t k : wanted)
        records.push_back(blockCache_.at(k / kBlockRecords)->records[k % kBlockRecords]);
    return MergeOthers(records, file, spans);
}

// Every other record is taken, whichever blocks were asked for. Both lists must ascend by offset
// for the merge to give file order, which decides the volume and parent a record is loaded under.
bool NameIndex::MergeOthers(const std::vector<CatalogSpan>& records, const MappedCatalogFile& file,
                            std::vector<CatalogSpan>& spans) {
    spans.clear();
    const uint8_t* others = Need(spansAt_, spanCount_ * kSpanSize);
    if (others == nullptr) return false;
    spans.reserve(records.size() + spanCount_);
    size_t o = 0;
    const auto other = [&](size_t i) {
        return CatalogSpan{Get64(others + i * kSpanSize), Get64(others + i * kSpanSize + 8)};
    };
    for (const CatalogSpan& record : records) {
        while (o < spanCount_ && other(o).offset < record.offset)
            spans.push_back(other(o++));
        spans.push_back(record);
    }
    while (o < spanCount_)
        spans.push_back(other(o++));
    // The offset is checked before it is subtracted, so that the size test cannot wrap. Whole,
    // aligned records are required because the spans are joined into one stream and loaded as
    // such; the catalog's header is not part of any span.
    for (const CatalogSpan& span : spans)
        if (span.offset < catfile::kRecordSize || span.offset > file.RecordsEnd() ||
            span.size > file.RecordsEnd() - span.offset || span.offset % catfile::kRecordSize != 0 ||
            span.size % catfile::kRecordSize != 0)
            return false;
    return true;
}

} // namespace shelfmap
