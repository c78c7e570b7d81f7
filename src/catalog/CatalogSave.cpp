// Saving a catalog: the records go into "SHELFMAP.TF~" beside the target through a buffer of whole
// records; the temporary file is flushed to the disk and then renamed over the target, which
// replaces it in one step. A crash at any moment therefore leaves either the old catalog or the
// new one under the target's name, never neither; a failed save leaves the target untouched and
// removes what it wrote, unless the temporary file holds the whole new catalog (the rename alone
// failed), where the message says so.
//
// The temporary file is always one the save has just created (O_EXCL): nothing planted under its
// name is ever written through, neither a link to another file nor a FIFO that would keep the save
// waiting. A regular file left there by a save that died is removed first (only its name: a hard
// link's other names keep their data); anything else under that name is refused with a message.
// Two saves into one folder would share the name. A save therefore holds an exclusive lock on its
// temporary file from its creation to the rename, and a leftover file is taken as stale only when
// nobody holds its lock; a save that finds it held fails rather than touch the other's data. A
// target without any write permission is a catalog the user has protected: the save refuses it,
// though the rename would only need the folder's permission. A target that is a symbolic link is
// saved where it points.
#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogTrailer.h"
#include "catalog/ExtensionRecords.h"
#include "common/Cursor.h"
#include "common/Texts.h"
#include "platform/DosDateTime.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {
namespace {

// Records per block handed to the sink: about 64 KiB.
constexpr size_t kBlockRecords = 1598;

// Hands the records to the sink in blocks, and keeps the count and the checksum of every byte
// handed on for the trailer.
class BlockWriter {
public:
    explicit BlockWriter(const CatalogSink& sink) : sink_(sink) {}
    // Goes on after `records` records whose bytes checksum has summed: an append's records.
    BlockWriter(const CatalogSink& sink, uint64_t records, const catfile::CatalogChecksum& checksum)
        : sink_(sink), records_(records), checksum_(checksum) {}
    uint8_t* Next() {
        if (used_ == kBlockRecords && !Flush()) return nullptr;
        ++records_;
        return block_ + catfile::kRecordSize * used_++;
    }
    bool Flush() {
        if (used_ == 0) return true;
        const size_t size = used_ * catfile::kRecordSize;
        used_ = 0;
        checksum_.Add(block_, size);
        return sink_(block_, size);
    }
    // The trailer closes the file: what it counts and sums is every record before it.
    bool Close() {
        if (!Flush()) return false;
        const catfile::Trailer trailer{records_, checksum_.Value()};
        catfile::EncodeTrailer(block_, trailer);
        return sink_(block_, catfile::kRecordSize);
    }

private:
    const CatalogSink& sink_;
    uint8_t block_[kBlockRecords * catfile::kRecordSize];
    size_t used_ = 0;
    uint64_t records_ = 0;
    catfile::CatalogChecksum checksum_;
};

// The pieces of a text, one record each.
bool WriteText(BlockWriter& writer, uint8_t tag, uint32_t id, std::string_view text) {
    for (size_t k = 0; k < catfile::PieceCount(text.size()); ++k) {
        uint8_t* out = writer.Next();
        if (out == nullptr) return false;
        catfile::EncodeTextPiece(out, tag, id, text, uint16_t(k));
    }
    return true;
}

// The extension records of a record, right behind it; none for a record without extension data.
bool WriteExtensions(BlockWriter& writer, const RecordExtensions& extensions, const FileRecord& file) {
    if (std::optional<int64_t> size = extensions.StoredSize(file)) {
        uint8_t* out = writer.Next();
        if (out == nullptr) return false;
        catfile::EncodeFileSize(out, file.id, *size);
    }
    return WriteText(writer, catfile::kFileNameTag, file.id, extensions.StoredName(file));
}

bool WriteExtensions(BlockWriter& writer, const RecordExtensions& extensions, const VolumeRecord& volume) {
    if (std::optional<VolumeSpace> space = extensions.StoredSpace(volume)) {
        uint8_t* out = writer.Next();
        if (out == nullptr) return false;
        catfile::EncodeVolumeSpace(out, volume.id, space->diskSize, space->freeSpace);
    }
    if (!WriteText(writer, catfile::kVolumeLabelTag, volume.id, extensions.StoredLabel(volume))) return false;
    // After the space and the label: a reader that does not know the source stops there. The
    // comment, newer still, comes last.
    const VolumeSource source = extensions.Source(volume);
    if (source.Known() &&
        !WriteText(writer, catfile::kVolumeSourceTag, volume.id, catfile::SourceText(source)))
        return false;
    return WriteText(writer, catfile::kVolumeCommentTag, volume.id, extensions.StoredComment(volume));
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // a short write is followed by this one reporting why
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

std::filesystem::path TempPathFor(const std::string& fileName) {
    const std::filesystem::path dir = std::filesystem::path(fileName).parent_path();
    return dir.empty() ? std::filesystem::path(kSaveTempName) : dir / kSaveTempName;
}

// The system's reason for the last failed call, as the user reads it.
std::string Reason() {
    return std::strerror(errno);
}

// Whether fd is still the file the name leads to (not renamed away or replaced meanwhile).
bool NameLeadsTo(const std::filesystem::path& name, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

// Removes a temporary file that a save left behind, when nobody holds it: true when the name is
// free now. Otherwise `problem` says why the save cannot go on.
bool RemoveStaleTemp(const std::filesystem::path& temp, std::string& problem) {
    struct stat named {};
    if (::lstat(temp.c_str(), &named) != 0)
        return errno == ENOENT || (problem = temp.string() + ": " + Reason(), false);
    if (!S_ISREG(named.st_mode)) {
        problem = temp.string() + " is in the way: it is not a file a save left (a " +
                  (S_ISDIR(named.st_mode)    ? std::string("directory")
                   : S_ISLNK(named.st_mode)  ? std::string("symbolic link")
                   : S_ISFIFO(named.st_mode) ? std::string("FIFO")
                                             : std::string("special file")) +
                  "); remove it to save here";
        return false;
    }
    // O_NONBLOCK: should the name have become a FIFO since the look, the open still returns.
    UniqueFd held(::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!held.Valid()) return errno == ENOENT || (problem = temp.string() + ": " + Reason(), false);
    if (::flock(held.Get(), LOCK_EX | LOCK_NB) != 0) {
        problem = temp.string() + " is being written by another save";
        return false;
    }
    // Held by us now, so no save can take the name meanwhile; only its name goes.
    if (NameLeadsTo(temp, held.Get()) && ::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        problem = temp.string() + ": " + Reason();
        return false;
    }
    return true;
}

// Creates the temporary file for this save alone and locks it; invalid with `problem` set when
// that cannot be done. Between the creation and the lock another save may have taken the file for
// a stale one and removed its name, so the lock counts only while the name still leads to it.
UniqueFd CreateLockedTemp(const std::filesystem::path& temp, std::string& problem) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd.Valid()) {
            if (errno != EEXIST) {
                problem = temp.string() + ": " + Reason();
                return {};
            }
            if (!RemoveStaleTemp(temp, problem)) return {};
            continue;
        }
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(temp, fd.Get())) return fd;
    }
    problem = temp.string() + " is being written by another save";
    return {};
}

// Flushes the directory entry of the rename; the save has succeeded either way.
void SyncDirectoryOf(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Outcome SaveFailure(const std::string& fileName, const std::string& why) {
    return Outcome::Failure(fileName + ": " + LoadText(TextId::SaveFailed) + ": " + why,
                            LoadText(TextId::ErrorCaption), OutcomeTone::Error);
}

std::filesystem::path CatalogSaveTarget(const std::string& fileName) {
    std::error_code ec;
    std::filesystem::path target = fileName;
    if (std::filesystem::is_symlink(target, ec)) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
        if (!ec) target = std::move(resolved);
    }
    return target;
}

namespace {
FileStamp StampOf(const struct stat& info) {
    return FileStamp{uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size),
                     int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
} // namespace

FileStamp StampOfFile(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 ? StampOf(info) : FileStamp{};
}

FileStamp StampOfOpenFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? StampOf(info) : FileStamp{};
}

bool CatalogFileChangedSince(const Catalog& catalog, const std::string& fileName) {
    if (!catalog.fileStamp.Known()) return false;
    const FileStamp now = StampOfFile(fileName);
    return now.Known() && !(now == catalog.fileStamp);
}

uint32_t CurrentPackedDateTime() {
    return PackDosDateTime(std::time(nullptr));
}

namespace {

// The volumes, files and comments of the catalog, each list from its `skip`-th record on, and the
// trailer.
bool WriteRecords(BlockWriter& writer, const Catalog& catalog, size_t skipVolumes, size_t skipComments) {
    const RecordExtensions& extensions = catalog.Extensions();
    // A catalog without extension data never asks for them: it saves as it always did.
    const bool extended = !extensions.Empty();
    uint8_t* out = nullptr;
    size_t index = 0;
    for (const VolumeRecord& volume : catalog.Volumes()) {
        if (index++ < skipVolumes) continue;
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeVolume(out, volume);
        if (extended && !WriteExtensions(writer, extensions, volume)) return false;
    }
    for (const FileRecord& file : catalog.Files()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeFile(out, file);
        if (extended && !WriteExtensions(writer, extensions, file)) return false;
    }
    index = 0;
    for (const CommentRecord& comment : catalog.Comments()) {
        if (index++ < skipComments) continue;
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeComment(out, comment);
    }
    return writer.Close();
}

} // namespace

bool WriteCatalogRecords(const Catalog& catalog, uint32_t savedStamp, const CatalogSink& sink) {
    BlockWriter writer(sink);
    uint8_t* out = writer.Next();
    if (out == nullptr) return false;
    catfile::EncodeHeader(out, savedStamp);
    return WriteRecords(writer, catalog, 0, 0);
}

bool WriteAppendedRecords(const Catalog& catalog, const catfile::CatalogEnd& end, size_t keptVolumes,
                          size_t keptComments, const CatalogSink& sink) {
    // The mark that takes the old trailer's place counts and sums as the record it will be.
    uint8_t mark[catfile::kRecordSize];
    std::memcpy(mark, end.trailer, sizeof mark);
    mark[0] = catfile::kAppendMarkTag;
    catfile::CatalogChecksum checksum = end.checksum;
    checksum.Add(mark, sizeof mark);
    BlockWriter writer(sink, end.records + 1, checksum);
    uint8_t* out = writer.Next();
    if (out == nullptr) return false;
    std::memcpy(out, mark, sizeof mark);
    return WriteRecords(writer, catalog, keptVolumes, keptComments);
}

namespace {

// Why a file cannot be created in folder (it is missing, not a folder, or not writable), as an
// errno value; 0 when it can.
int FolderRefusal(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    return ::access(folder.c_str(), W_OK | X_OK) != 0 ? errno : 0;
}

} // namespace

std::string CatalogSaveProblem(const std::string& fileName) {
    std::filesystem::path folder = CatalogSaveTarget(fileName).parent_path();
    if (folder.empty()) folder = ".";
    const int error = FolderRefusal(folder);
    if (error == 0) return {};
    return SaveFailure(fileName, folder.string() + ": " + std::strerror(error)).text;
}

Outcome SaveCatalog(const Catalog& catalog, const std::string& fileName) {
    BusyCursor busy;
    const std::filesystem::path target = CatalogSaveTarget(fileName);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && (old.st_mode & 0222) == 0)
        return SaveFailure(fileName, "the file is read-only (write-protected)");

    const std::filesystem::path temp = TempPathFor(target.string());
    std::string problem;
    UniqueFd fd = CreateLockedTemp(temp, problem);
    if (!fd.Valid()) return SaveFailure(fileName, problem);
    // The new catalog keeps the access rights of the one it replaces.
    if (replacing) ::fchmod(fd.Get(), old.st_mode & 0777);

    int writeError = 0;
    bool ok = WriteCatalogRecords(catalog, CurrentPackedDateTime(),
                                  [&fd, &writeError](const uint8_t* bytes, size_t size) {
                                      if (WriteAll(fd.Get(), bytes, size)) return true;
                                      writeError = errno;
                                      return false;
                                  });
    if (ok && ::fsync(fd.Get()) != 0) {
        writeError = errno;
        ok = false;
    }
    if (!ok) {
        // What was written is no catalog: it goes, under the lock, so that no other save's file
        // can be taken for it.
        ::unlink(temp.c_str());
        errno = writeError != 0 ? writeError : EIO;
        return SaveFailure(fileName, temp.string() + ": " + Reason());
    }
    // The rename happens under the lock: until then no other save may take the temporary file.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // The whole new catalog is in the temporary file, and nowhere else: it stays.
        return SaveFailure(fileName, Reason() + "; the new catalog is kept in " + temp.string());
    }
    fd.Reset(); // the records were flushed before the rename: they are in the target now
    SyncDirectoryOf(target);
    return Outcome::Success();
}

} // namespace shelfmap
