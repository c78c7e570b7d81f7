// Making a name index (search/NameIndex.h) from a loaded catalog and the file it was loaded from:
// the file gives where each record is, the catalog the names and parents the loader made of them.
#include "catalog/CatalogRecords.h"
#include "catalog/ParentIndex.h"
#include "catalog/RecordNames.h"
#include "common/NameFold.h"
#include "search/NameIndex.h"
#include "search/NameIndexFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>
#include <xxhash.h>

namespace shelfmap {
namespace {

using namespace indexfile;

// Where each file record of the file begins, and the runs of the other records (volumes,
// comments, and records of other tags up to the next file record), in file order. A file record
// runs up to the next record of a volume, a file or a comment: its extension records, and
// whatever the loader skips, go with it.
struct FileLayout {
    std::vector<uint64_t> records;
    std::vector<CatalogSpan> others;
};

FileLayout LayOut(const MappedCatalogFile& file) {
    FileLayout layout;
    const uint8_t* bytes = file.Bytes();
    bool inFile = false;
    bool inOther = false;
    uint64_t otherStart = 0;
    const auto closeOther = [&](uint64_t at) {
        if (inOther) layout.others.push_back({otherStart, at - otherStart});
        inOther = false;
    };
    for (uint64_t at = catfile::kRecordSize; at < file.RecordsEnd(); at += catfile::kRecordSize) {
        const uint8_t tag = bytes[at];
        if (tag == catfile::kFileTag) {
            closeOther(at);
            layout.records.push_back(at);
            inFile = true;
        } else if (tag == catfile::kVolumeTag || tag == catfile::kCommentTag || !inFile) {
            if (!inOther) otherStart = at;
            inOther = true;
            inFile = false;
        }
    }
    closeOther(file.RecordsEnd());
    return layout;
}

// The folded name's trigrams, appended. An ASCII name's folded form is its bytes lowered.
void AddTrigrams(std::string_view name, std::string& folded, std::vector<uint32_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    size_t size = name.size();
    if (!IsAscii(name)) {
        FoldToText(name, folded);
        p = reinterpret_cast<const unsigned char*>(folded.data());
        size = folded.size();
    }
    if (size < 3) return;
    uint32_t t = uint32_t(LoweredByte(p[0])) << 8 | LoweredByte(p[1]);
    for (size_t i = 2; i < size; ++i) {
        t = (t << 8 | LoweredByte(p[i])) & 0xFFFFFF;
        out.push_back(t);
    }
}

void Align8(std::vector<uint8_t>& out) {
    while (out.size() % 8 != 0)
        out.push_back(0);
}

void Append64(std::vector<uint8_t>& out, uint64_t v) {
    uint8_t b[8];
    Put64(b, v);
    out.insert(out.end(), b, b + 8);
}

std::string WriteFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
    // Only the cache's own folder is made: one whose parent is gone (a program directory removed
    // meanwhile) is no place to leave a file in.
    std::error_code ec;
    std::filesystem::create_directory(target.parent_path(), ec);
    std::string temp = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return temp + ": " + std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = temp + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(temp.c_str());
            return why;
        }
        done += size_t(n);
    }
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string why = target.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return why;
    }
    return {};
}

} // namespace

std::string WriteNameIndex(const Catalog& catalog, const MappedCatalogFile& file,
                           const std::filesystem::path& indexFile) {
    if (!catalog.loadDamage.empty()) return "the catalog is damaged";
    if (catalog.merged || catalog.mergeCount != 0) return "a merged view has no one file";
    if (!(file.Identity().stamp == catalog.fileStamp)) return "the catalog file changed since it was read";

    const FileLayout layout = LayOut(file);
    std::vector<const FileRecord*> records;
    records.reserve(layout.records.size());
    for (const FileRecord& record : catalog.Files())
        records.push_back(&record);
    if (records.size() != layout.records.size()) return "the catalog does not hold the file's records";

    // Where the loader takes each record's parent from, replayed with its own index: the link is
    // what it finds, also where the catalog's rule then refuses it as a parent, so that the
    // records read for a search find the same.
    std::vector<uint8_t> links;
    {
        ParentIndex parents;
        std::unordered_map<const FileRecord*, uint64_t> ordinals;
        for (uint64_t k = 0; k < records.size(); ++k) {
            FileRecord* record = const_cast<FileRecord*>(records[k]); // ParentIndex only reads it
            const FileRecord* found = parents.Find(record->parentId);
            if (found == nullptr && record->parentId != 0) return "a file record's parent is missing";
            PutVarint(links, found == nullptr ? 0 : k - ordinals.at(found));
            if (record->parent != nullptr && record->parent != found)
                return "a parent the loader does not find";
            if (HoldsFiles(record->kind)) ordinals[record] = k;
            parents.Add(record);
        }
    }

    // The trigrams of each block, each once, and how many blocks hold each trigram. A trigram's
    // last block (plus one) tells whether this block has it already, without sorting the block's.
    const uint64_t blockCount = (records.size() + kBlockRecords - 1) / kBlockRecords;
    std::vector<uint32_t> blockTrigrams;
    // A name of 30 bytes has 28 trigrams, and a block shares many among its names: some 12 a
    // record on a real disk. Room reserved and not used costs no memory.
    blockTrigrams.reserve(records.size() * 24);
    std::vector<uint64_t> blockEnds;
    blockEnds.reserve(blockCount);
    using Table = std::unique_ptr<uint32_t, decltype(&std::free)>;
    // Untouched pages of these stay unmapped: only the trigrams that occur cost memory.
    Table counts(static_cast<uint32_t*>(std::calloc(size_t(1) << 24, sizeof(uint32_t))), &std::free);
    Table lastBlock(static_cast<uint32_t*>(std::calloc(size_t(1) << 24, sizeof(uint32_t))), &std::free);
    if (counts == nullptr || lastBlock == nullptr) return "out of memory";
    std::vector<uint32_t> distinct;
    std::vector<uint32_t> scratch;
    std::string folded;
    std::vector<uint64_t> linkStarts;
    linkStarts.reserve(blockCount);
    {
        const uint8_t* p = links.data();
        uint64_t v = 0;
        for (uint64_t k = 0; k < records.size(); ++k) {
            if (k % kBlockRecords == 0) linkStarts.push_back(uint64_t(p - links.data()));
            GetVarint(p, links.data() + links.size(), v);
        }
    }
    for (uint64_t b = 0; b < blockCount; ++b) {
        scratch.clear();
        const uint64_t end = std::min<uint64_t>(records.size(), (b + 1) * kBlockRecords);
        for (uint64_t k = b * kBlockRecords; k < end; ++k)
            AddTrigrams(RecordLongName(catalog, *records[k]), folded, scratch);
        const uint32_t mark = uint32_t(b + 1);
        for (const uint32_t t : scratch) {
            if (lastBlock.get()[t] == mark) continue;
            lastBlock.get()[t] = mark;
            if (counts.get()[t]++ == 0) distinct.push_back(t);
            blockTrigrams.push_back(t);
        }
        blockEnds.push_back(blockTrigrams.size());
    }
    lastBlock.reset();
    std::sort(distinct.begin(), distinct.end());
    // Each trigram's blocks, ascending, by one scatter in block order.
    std::vector<uint64_t> starts(distinct.size() + 1, 0);
    for (size_t i = 0; i < distinct.size(); ++i)
        starts[i + 1] = starts[i] + counts.get()[distinct[i]];
    {
        // The counts become each trigram's place in the scatter.
        for (size_t i = 0; i < distinct.size(); ++i)
            counts.get()[distinct[i]] = uint32_t(i);
    }
    // Every element is written below: no need to clear them first.
    const std::unique_ptr<uint32_t[]> scattered =
        std::make_unique_for_overwrite<uint32_t[]>(blockTrigrams.size());
    std::vector<uint64_t> next(starts.begin(), starts.end() - 1);
    uint64_t from = 0;
    for (uint64_t b = 0; b < blockCount; ++b) {
        for (uint64_t i = from; i < blockEnds[b]; ++i)
            scattered[next[counts.get()[blockTrigrams[i]]]++] = uint32_t(b);
        from = blockEnds[b];
    }

    std::vector<uint8_t> out(kHeaderSize, 0);
    out.reserve(kHeaderSize + layout.others.size() * kSpanSize + blockCount * kBlockSize + links.size() + 8);
    std::memcpy(out.data() + kHeaderMagic, kMagic, sizeof kMagic);
    Put32(out.data() + kHeaderFormat, kFormat);
    Put32(out.data() + kHeaderBlockRecords, kBlockRecords);
    const CatalogIdentity& identity = file.Identity();
    Put64(out.data() + kCatalogDevice, identity.stamp.device);
    Put64(out.data() + kCatalogInode, identity.stamp.inode);
    Put64(out.data() + kCatalogSize, uint64_t(identity.stamp.size));
    Put64(out.data() + kCatalogModified, uint64_t(identity.stamp.modifiedNs));
    Put64(out.data() + kCatalogRecords, identity.records);
    Put64(out.data() + kCatalogHash, identity.hash);
    Put64(out.data() + kFileRecords, records.size());

    Put64(out.data() + kSpanCount, layout.others.size());
    Put64(out.data() + kSpansAt, out.size());
    for (const CatalogSpan& span : layout.others) {
        Append64(out, span.offset);
        Append64(out, span.size);
    }
    Put64(out.data() + kBlockCount, blockCount);
    Put64(out.data() + kBlocksAt, out.size());
    for (uint64_t b = 0; b < blockCount; ++b) {
        Append64(out, layout.records[b * kBlockRecords]);
        Append64(out, linkStarts[b]);
    }
    Put64(out.data() + kLinksAt, out.size());
    Put64(out.data() + kLinksSize, links.size());
    out.insert(out.end(), links.begin(), links.end());
    Align8(out);

    // The directory, then the postings right behind it, written in place: a varint of a block
    // number takes at most five bytes, and room reserved but not written costs no memory.
    const uint64_t trigramsAt = out.size();
    const uint64_t postingsAt = trigramsAt + distinct.size() * kTrigramSize;
    out.reserve(postingsAt + blockTrigrams.size() * 5 + 8 + (postingsAt / kChunkSize + 2) * 8);
    out.resize(postingsAt);
    for (size_t i = 0; i < distinct.size(); ++i) {
        uint8_t* entry = out.data() + trigramsAt + i * kTrigramSize;
        Put32(entry, distinct[i]);
        Put32(entry + 4, uint32_t(starts[i + 1] - starts[i]));
        Put64(entry + 8, out.size() - postingsAt);
        uint32_t previous = 0;
        for (uint64_t j = starts[i]; j < starts[i + 1]; ++j) {
            PutVarint(out, j == starts[i] ? scattered[j] : scattered[j] - previous);
            previous = scattered[j];
        }
    }
    Put64(out.data() + kTrigramCount, distinct.size());
    Put64(out.data() + kTrigramsAt, trigramsAt);
    Put64(out.data() + kPostingsAt, postingsAt);
    Put64(out.data() + kPostingsSize, out.size() - postingsAt);
    Align8(out);

    const uint64_t checkedEnd = out.size();
    Put64(out.data() + kChunkSumsAt, checkedEnd);
    std::vector<uint8_t> sums;
    for (uint64_t at = 0; at < checkedEnd; at += kChunkSize)
        Append64(sums, XXH3_64bits(out.data() + at, std::min(kChunkSize, checkedEnd - at)));
    out.insert(out.end(), sums.begin(), sums.end());
    Append64(out, XXH3_64bits(sums.data(), sums.size()));
    return WriteFileAtomically(indexFile, out);
}

} // namespace shelfmap
