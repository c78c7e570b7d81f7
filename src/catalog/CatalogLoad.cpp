// Loading and merging a catalog file. Records are read through a buffer, 41 bytes each, with
// progress and Cancel after each (after each run of records in a large file). The file may come
// from anywhere, so nothing in it is trusted: every reference it holds is checked before it
// becomes a pointer (see docs/catalog-file.md for what damaged records become).
#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogTrailer.h"
#include "catalog/ExtensionLoad.h"
#include "catalog/ExtensionRecords.h"
#include "catalog/ParentIndex.h"
#include "common/Cursor.h"
#include "common/Progress.h"
#include "common/Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {
namespace {

constexpr uint64_t kMostPumps = 4096;

// Reads whole records from a file through a buffer; a read error ends the file. The records are
// handed out as runs of whole records straight from the buffer, so that the loader's loop goes
// over them without a call per record.
class RecordReader {
public:
    explicit RecordReader(int fd) : fd_(fd), buffer_(kBufferSize) {}
    // The next whole record, or nullptr at the end of the file (a shorter remainder is ignored).
    const uint8_t* Next() {
        const uint8_t* record = nullptr;
        return Take(record, 1) == 1 ? record : nullptr;
    }
    // The next run of at most most whole records (at least one while the file has any): answers
    // how many, and points records at the first. 0 at the end of the file.
    size_t Take(const uint8_t*& records, size_t most) {
        if (end_ - pos_ < catfile::kRecordSize && !Refill()) return 0;
        const size_t n = std::min(most, (end_ - pos_) / catfile::kRecordSize);
        records = buffer_.data() + pos_;
        pos_ += n * catfile::kRecordSize;
        return n;
    }

private:
    // Big enough that a read costs little per record, small enough to stay in the processor's
    // cache while its records are decoded (a larger one read no faster).
    static constexpr size_t kBufferSize = 1600 * catfile::kRecordSize;
    bool Refill() {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
        while (end_ < catfile::kRecordSize && !eof_) {
            const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) error_ = errno;
                eof_ = true;
                break;
            }
            end_ += size_t(n);
        }
        return end_ >= catfile::kRecordSize;
    }
    int fd_;
    std::vector<uint8_t> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    int error_ = 0;

public:
    // The system's error that ended the reading early (an I/O error of the disk), 0 for none.
    int Error() const { return error_; }
};

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// The load's answer when the file is not read: why, as a warning.
Outcome LoadRefusal(const std::string& problem) {
    return Outcome::Failure(problem, LoadText(TextId::ErrorCaption), OutcomeTone::Warning);
}

// Opens fileName and reads its header: the open file, or -1 with `problem` saying why it is no
// catalog this program can read, naming the file and the cause.
int OpenCatalogFile(const std::string& fileName, struct stat& info, std::string& problem) {
    const auto because = [&](const std::string& cause) {
        problem = fileName + ": " + cause;
        return -1;
    };
    // Only a regular file can be a catalog; anything else (a directory, a pipe, a device) is
    // refused before it is opened, so that opening it cannot block.
    if (::stat(fileName.c_str(), &info) != 0) return because(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return because(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) return because("not a regular file");
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return because(std::strerror(errno));
    uint8_t header[catfile::kRecordSize];
    ssize_t n = 0;
    do
        n = ::pread(fd, header, sizeof header, 0);
    while (n < 0 && errno == EINTR);
    const int readError = n < 0 ? errno : 0;
    if (n != ssize_t(sizeof header) || !catfile::IsHeader(header) ||
        catfile::HeaderRelease(header) > catfile::kRelease) {
        ::close(fd);
        if (readError != 0) return because(std::strerror(readError));
        return because(LoadText(n == ssize_t(sizeof header) && catfile::IsHeader(header)
                                    ? TextId::HigherRelease
                                    : TextId::NotACatalog));
    }
    return fd;
}

// Whether a load read the file as it was written. A file whose header promises a trailer must end
// in it, with the count and the checksum of every record before it; one saved before trailers
// existed can only show damage where its records end inside a chain, a file record whose parent
// is not among the records before it. A trailer that holds, followed by its own append mark, ends
// the catalog: what follows is an append that did not finish (CatalogAppend.h), no part of it.
class DamageCheck {
public:
    explicit DamageCheck(const uint8_t* header) : promised_(catfile::HeaderPromisesTrailer(header)) {
        checksum_.Add(header, catfile::kRecordSize);
        read_ = 1;
    }
    bool Promised() const { return promised_; }
    bool Closed() const { return closed_; }

    // n records read before the trailer.
    void Before(const uint8_t* records, size_t n) {
        checksum_.Add(records, n * catfile::kRecordSize);
        read_ += n;
    }
    void Close(const uint8_t* trailer) {
        closed_ = true;
        std::memcpy(trailerBytes_, trailer, catfile::kRecordSize);
        trailer_ = catfile::DecodeTrailer(trailer);
    }
    // A record behind the trailer: whether it is loaded. Neither an unfinished append's mark nor
    // anything after it is.
    bool Behind(const uint8_t* record) {
        if (unfinished_) return false;
        if (afterTrailer_ == 0 && Holds() && catfile::IsAppendMarkOf(record, trailerBytes_)) {
            unfinished_ = true;
            return false;
        }
        ++afterTrailer_;
        return true;
    }
    // The bytes after the last whole record, when the trailer holds and nothing else follows it:
    // the start of an unfinished append's mark ends the catalog as the whole mark does.
    void Remainder(const uint8_t* bytes, size_t size) {
        if (unfinished_ || afterTrailer_ != 0 || !Holds() || size == 0) return;
        uint8_t mark[catfile::kRecordSize];
        std::memcpy(mark, trailerBytes_, sizeof mark);
        mark[0] = catfile::kAppendMarkTag;
        unfinished_ = std::memcmp(bytes, mark, std::min(size, sizeof mark)) == 0;
    }

    // Records read, the header and trailer not counted.
    uint64_t RecordsRead() const { return read_ - 1 + afterTrailer_; }

    bool Damaged(uint64_t brokenChains, off_t fileSize, int readError) const {
        if (readError != 0 || brokenChains != 0) return true;
        if (!promised_) return false;
        if (!Holds()) return true;
        return !unfinished_ && (afterTrailer_ != 0 || fileSize % off_t(catfile::kRecordSize) != 0);
    }

    // Where the catalog ends, for an append: only a file that ends in its trailer may take one.
    void TellEnd(catfile::CatalogEnd& end, off_t fileSize) const {
        end.appendable = promised_ && Holds() && !unfinished_ && afterTrailer_ == 0 &&
                         uint64_t(fileSize) == (read_ + 1) * catfile::kRecordSize;
        end.records = read_;
        std::memcpy(end.trailer, trailerBytes_, sizeof end.trailer);
        end.checksum = checksum_;
    }

private:
    bool Holds() const {
        return trailer_ && trailer_->records == read_ && trailer_->hash == checksum_.Value();
    }

    bool promised_;
    catfile::CatalogChecksum checksum_;
    uint64_t read_ = 0;
    bool closed_ = false;
    uint8_t trailerBytes_[catfile::kRecordSize] = {};
    std::optional<catfile::Trailer> trailer_;
    uint64_t afterTrailer_ = 0;
    bool unfinished_ = false;
};

// The records of one load after the header: volumes, files and comments in whatever order the
// file holds them.
class RecordLoader {
public:
    // mergeNumber is the place of this file in the merged view (1 for the first merged onto the
    // catalog); its ids are shifted by that many times 65536.
    RecordLoader(Catalog& catalog, bool merge, uint16_t mergeNumber, uint16_t base,
                 const CatalogLoadOptions& options)
        : catalog_(catalog), merge_(merge), idShift_(uint32_t(mergeNumber) << 16), base_(base),
          readExtensions_(options.readExtensions), volumesOnly_(options.end != nullptr),
          extensions_(catalog.Extensions()) {
        for (const VolumeRecord& volume : catalog_.Volumes())
            takenVolumeIds_.insert(volume.id);
    }

    void Load(const uint8_t* record) {
        switch (record[0]) {
        case catfile::kVolumeTag:
            LoadVolume(record);
            break;
        case catfile::kFileTag:
            if (volumesOnly_) {
                // Read for its id alone, which the next record added must pass.
                extensions_.Interrupt();
                RaiseNextId(uint32_t(catfile::GetLe<4>(record + catfile::kFileId)));
            } else {
                LoadFile(record);
            }
            break;
        case catfile::kCommentTag:
            extensions_.Interrupt();
            LoadComment(record);
            break;
        default:
            if (readExtensions_ && catfile::IsExtensionTag(record[0]))
                extensions_.Load(record);
            else
                extensions_.Interrupt(); // other tags, further headers: skipped
            break;
        }
    }

    // A volume whose id repeats one already in the catalog gets a fresh id once every id of the
    // file is known, so that a comment or a delete of one volume can never reach the other. Its
    // comment, if it has one, follows it.
    // File records whose parent the file does not hold before them, and sizes no file has.
    uint64_t BrokenChains() const { return brokenChains_ + extensions_.RefusedSizes(); }
    // Whether the catalog holds every record as the file does: no volume was given a new id and
    // every comment found its volume before it. A save of the catalog would then write the
    // records the file holds, so an append may leave them where they are.
    bool KeptAsRead() const { return repeatedIdVolumes_.empty() && unattachedComments_ == 0; }

    void Finish() {
        // One past the highest number does not exist: the next volume takes a free one.
        if (lastNumberTaken_) catalog_.RecomputeNextVolumeNumber();
        for (VolumeRecord* volume : repeatedIdVolumes_) {
            while (takenVolumeIds_.count(catalog_.nextId) != 0)
                ++catalog_.nextId;
            volume->id = catalog_.nextId++;
            takenVolumeIds_.insert(volume->id);
            if (volume->comment != nullptr) volume->comment->volumeId = volume->id;
        }
    }

private:
    void RaiseNextId(uint32_t id) {
        if (int32_t(id + 1) > int32_t(catalog_.nextId)) catalog_.nextId = id + 1;
    }

    void LoadVolume(const uint8_t* record) {
        VolumeRecord* volume = catalog_.VolumeTail();
        catfile::DecodeVolume(record, *volume);
        volume->comment = nullptr;
        extensions_.Follow(*volume, volume->id);
        if (merge_) {
            volume->number = uint16_t(volume->number + base_);
            volume->id += idShift_;
        }
        if (volume->number == kLastVolumeNumber)
            lastNumberTaken_ = true;
        else if (uint16_t(volume->number + 1) > catalog_.nextVolumeNumber)
            catalog_.nextVolumeNumber = uint16_t(volume->number + 1);
        RaiseNextId(volume->id);
        // Comments of this file find their volume by the file's own ids, the first volume of an id
        // winning; a volume whose id is already taken is given a new one at the end.
        loadedVolumes_.emplace(volume->id, volume);
        if (!takenVolumeIds_.insert(volume->id).second) repeatedIdVolumes_.push_back(volume);
        catalog_.AppendVolume();
    }

    void LoadFile(const uint8_t* record) {
        FileRecord* file = catalog_.FileTail();
        catfile::DecodeFile(record, *file);
        extensions_.Follow(*file, file->id);
        if (merge_) {
            file->volume = uint16_t(file->volume + base_);
            file->id += idShift_;
            if (file->parentId != 0) file->parentId += idShift_;
        }
        RaiseNextId(file->id);
        // The parent is looked for among this file's own records only, through the index: the
        // catalog's walk backwards could reach records of another file of a merged view, and
        // through a damaged file it could take time proportional to the square of its size.
        FileRecord* parent = parents_.Find(file->parentId);
        if (parent == nullptr && file->parentId != 0) ++brokenChains_;
        catalog_.AppendFileUnder(parent);
        parents_.Add(file);
    }

    void LoadComment(const uint8_t* record) {
        CommentRecord* comment = catalog_.CommentTail();
        catfile::DecodeComment(record, *comment);
        if (merge_) comment->volumeId += idShift_;
        if (auto it = loadedVolumes_.find(comment->volumeId); it != loadedVolumes_.end())
            it->second->comment = comment;
        else
            ++unattachedComments_;
        catalog_.AppendComment();
    }

    Catalog& catalog_;
    bool merge_;
    uint32_t idShift_;
    uint16_t base_;
    bool readExtensions_;
    bool volumesOnly_;
    ExtensionLoader extensions_;
    ParentIndex parents_;
    std::unordered_set<uint32_t> takenVolumeIds_;
    std::unordered_map<uint32_t, VolumeRecord*> loadedVolumes_;
    bool lastNumberTaken_ = false;
    std::vector<VolumeRecord*> repeatedIdVolumes_;
    uint64_t brokenChains_ = 0;
    uint64_t unattachedComments_ = 0;
};

} // namespace

std::string CatalogFileProblem(const std::string& fileName) {
    struct stat info {};
    std::string problem;
    const int fd = OpenCatalogFile(fileName, info, problem);
    if (fd >= 0) ::close(fd);
    return problem;
}

uint64_t LoadCatalogRecords(Catalog& catalog, const uint8_t* bytes, size_t size) {
    CatalogBusy busy(catalog);
    RecordLoader loader(catalog, false, 0, 0, {});
    for (size_t at = catfile::kRecordSize; at + catfile::kRecordSize <= size; at += catfile::kRecordSize)
        if (bytes[at] != catfile::kTrailerTag) loader.Load(bytes + at);
    loader.Finish();
    catalog.listOutOfDate = true;
    return loader.BrokenChains();
}

Outcome LoadCatalog(Catalog& catalog, const std::string& fileName, bool merge, uint16_t base,
                    CatalogEvents* events, const CatalogLoadOptions& options) {
    if (catalog.mergeCount >= kMaxMergeCount) return Outcome::Failure({}, {});
    BusyCursor hourglass;

    struct stat info {};
    std::string problem;
    const int fd = OpenCatalogFile(fileName, info, problem);
    if (fd < 0) return LoadRefusal(problem);
    FileCloser closer(fd);
    RecordReader reader(fd);
    const uint8_t* header = reader.Next();
    if (header == nullptr) return LoadRefusal(fileName + ": " + LoadText(TextId::NotACatalog));
    DamageCheck damage(header);
    const uint64_t total = uint64_t(info.st_size) / catfile::kRecordSize;

    bool cancelled = false;
    uint64_t brokenChains = 0;
    bool keptAsRead = false;
    {
        CatalogBusy busy(catalog);
        std::unique_ptr<Progress> progress = OpenProgress(1);
        progress->SetTitle(LoadText(merge ? TextId::MergingCatalog : TextId::LoadingCatalog));
        uint16_t mergeNumber = 0;
        if (merge) {
            mergeNumber = ++catalog.mergeCount;
            catalog.mergeBases[mergeNumber] = base;
            catalog.mergeBases[mergeNumber + 1] = kMergeBoundLast;
            catalog.mergeFiles[mergeNumber] = fileName;
        } else {
            catalog.mergeFiles[0] = fileName;
            catalog.fileStamp = StampOfOpenFile(fd);
        }

        RecordLoader loader(catalog, merge, mergeNumber, base, options);
        // Progress and Cancel are looked at after every run of `stride` records: after every
        // record in a file of up to kMostPumps records, about kMostPumps times in a larger one,
        // where a look per record would cost more than the record itself.
        const uint64_t stride = 1 + total / kMostPumps;
        uint64_t count = 0;
        int16_t shown = 0;
        const uint8_t* records = nullptr;
        const bool promised = damage.Promised();
        while (const size_t n = reader.Take(records, stride)) {
            count += n;
            const int16_t percent = int16_t(count * 100 / total);
            if (percent != shown) {
                progress->SetPercent(percent);
                shown = percent;
            }
            size_t i = 0;
            if (!damage.Closed()) {
                for (; i < n; ++i) {
                    const uint8_t* record = records + i * catfile::kRecordSize;
                    if (promised && record[0] == catfile::kTrailerTag) break;
                    loader.Load(record);
                }
                damage.Before(records, i);
                // The trailer closes the records: it is no record to load.
                if (i < n) damage.Close(records + i++ * catfile::kRecordSize);
            }
            // What follows the trailer belongs to no saved catalog; it is loaded, as everything
            // that can be read, unless it is an append that did not finish.
            for (; i < n; ++i) {
                const uint8_t* record = records + i * catfile::kRecordSize;
                if (damage.Behind(record)) loader.Load(record);
            }
            if (!progress->Pump()) {
                cancelled = true;
                break;
            }
        }
        // A Cancel pressed while the last record was read still counts.
        cancelled = cancelled || !progress->PumpAll();
        loader.Finish();
        brokenChains = loader.BrokenChains();
        keptAsRead = loader.KeptAsRead();
    }
    // A part of a record at the end: the start of an unfinished append's mark, or damage.
    if (const size_t part = size_t(info.st_size) % catfile::kRecordSize; part != 0 && !cancelled) {
        uint8_t bytes[catfile::kRecordSize];
        const ssize_t n = ::pread(fd, bytes, part, info.st_size - off_t(part));
        if (n == ssize_t(part)) damage.Remainder(bytes, part);
    }
    if (options.end != nullptr) {
        damage.TellEnd(*options.end, info.st_size);
        options.end->appendable = options.end->appendable && !merge && !cancelled && keptAsRead &&
                                  reader.Error() == 0 && brokenChains == 0;
    }

    if (cancelled) {
        if (events != nullptr)
            events->EmptyAsNew();
        else
            catalog.ClearCatalog();
        return Outcome::Cancel();
    }
    // What could be read is kept and shown; the user is to be told, and a save over the file is
    // to be agreed to first (catalog.loadDamage keeps why).
    Outcome outcome = Outcome::Success();
    if (damage.Damaged(brokenChains, info.st_size, reader.Error())) {
        std::string text = fileName + " " + LoadText(TextId::Damaged) + ": " +
                           std::to_string(damage.RecordsRead()) + " " + LoadText(TextId::RecordsRead);
        if (reader.Error() != 0) text += " (" + std::string(std::strerror(reader.Error())) + ")";
        if (catalog.loadDamage.empty()) catalog.loadDamage = text;
        outcome = Outcome::Success(std::move(text), LoadText(TextId::ErrorCaption), OutcomeTone::Warning);
    }
    catalog.listOutOfDate = true;
    if (events != nullptr) events->Refresh();
    return outcome;
}

} // namespace shelfmap
