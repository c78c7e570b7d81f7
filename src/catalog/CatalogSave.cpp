// Saving a catalog: the records go into "SHELFMAP.TF~" beside the target through a buffer of whole
// records; the temporary file is flushed to the disk and then renamed over the target, which
// replaces it in one step. A crash at any moment therefore leaves either the old catalog or the
// new one under the target's name, never neither; a failed save leaves the target untouched and
// the data written so far in the temporary file.
//
// Two saves into one folder would share the temporary file. A save therefore opens it without
// truncating and takes an exclusive lock on it first; a save that finds it held by another fails
// with the usual message rather than write into the other's data. A target without any write
// permission is a catalog the user has protected: the save refuses it, though the rename would
// only need the folder's permission. A target that is a symbolic link is saved where it points.
#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "catalog/ExtensionRecords.h"
#include "common/Cursor.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "platform/UniqueFd.h"

#include <cerrno>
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

constexpr int kSaveFailedText = 290;
// Records per block handed to the sink: about 64 KiB.
constexpr size_t kBlockRecords = 1598;

class BlockWriter {
public:
    explicit BlockWriter(const CatalogSink& sink) : sink_(sink) {}
    uint8_t* Next() {
        if (used_ == kBlockRecords && !Flush()) return nullptr;
        return block_ + catfile::kRecordSize * used_++;
    }
    bool Flush() {
        if (used_ == 0) return true;
        const size_t size = used_ * catfile::kRecordSize;
        used_ = 0;
        return sink_(block_, size);
    }

private:
    const CatalogSink& sink_;
    uint8_t block_[kBlockRecords * catfile::kRecordSize];
    size_t used_ = 0;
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
    // Last: a reader that does not know the source stops there, after the space and the label.
    const VolumeSource source = extensions.Source(volume);
    return !source.Known() || WriteText(writer, catfile::kVolumeSourceTag, volume.id, catfile::SourceText(source));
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

// Opens the temporary file and locks it for this save alone; invalid when another save holds it.
// The name may have been renamed onto another save's target between the open and the lock, so
// the lock counts only while the name still leads to the locked file.
UniqueFd OpenLockedTemp(const std::filesystem::path& temp) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // O_NOFOLLOW: a link planted under the temporary name must not make the save overwrite
        // whatever it points to.
        UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd.Valid()) return {};
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return {};
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd.Get(), &opened) != 0) return {};
        if (::lstat(temp.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            return fd;
    }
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

// Tells the user the save failed and answers false, the save's answer.
bool ShowSaveFailure(OwnerWindow owner) {
    ShowMessage(owner, LoadText(kSaveFailedText), LoadText(kErrorCaption), MB_OK | MB_ICONSTOP);
    return false;
}

} // namespace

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
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    int year = local.tm_year + 1900;
    if (year < 1980) return (1u << 5 | 1u) << 16; // 1 January 1980 00:00:00
    if (year > 2107) return 0xFF9FBF7Du;          // 31 December 2107 23:59:58
    const uint32_t date = uint32_t((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    const uint32_t time = uint32_t(local.tm_hour << 11 | local.tm_min << 5 | std::min(local.tm_sec, 59) / 2);
    return date << 16 | time;
}

bool WriteCatalogRecords(const Catalog& catalog, uint32_t savedStamp, const CatalogSink& sink) {
    BlockWriter writer(sink);
    const RecordExtensions& extensions = catalog.Extensions();
    // A catalog without extension data never asks for them: it saves as it always did.
    const bool extended = !extensions.Empty();
    uint8_t* out = writer.Next();
    if (out == nullptr) return false;
    catfile::EncodeHeader(out, savedStamp);
    for (const VolumeRecord& volume : catalog.Volumes()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeVolume(out, volume);
        if (extended && !WriteExtensions(writer, extensions, volume)) return false;
    }
    for (const FileRecord& file : catalog.Files()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeFile(out, file);
        if (extended && !WriteExtensions(writer, extensions, file)) return false;
    }
    for (const CommentRecord& comment : catalog.Comments()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeComment(out, comment);
    }
    return writer.Flush();
}

bool SaveCatalog(const Catalog& catalog, const std::string& fileName, OwnerWindow owner) {
    BusyCursor busy;
    const std::filesystem::path target = CatalogSaveTarget(fileName);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && (old.st_mode & 0222) == 0) return ShowSaveFailure(owner);

    const std::filesystem::path temp = TempPathFor(target.string());
    UniqueFd fd = OpenLockedTemp(temp);
    if (!fd.Valid()) return ShowSaveFailure(owner);
    // Truncated only now that it is this save's own: another save's data is never cut.
    if (::ftruncate(fd.Get(), 0) != 0) return ShowSaveFailure(owner);
    // The new catalog keeps the access rights of the one it replaces.
    if (replacing) ::fchmod(fd.Get(), old.st_mode & 0777);

    bool ok = WriteCatalogRecords(catalog, CurrentPackedDateTime(), [&fd](const uint8_t* bytes, size_t size) {
        return WriteAll(fd.Get(), bytes, size);
    });
    ok = ok && ::fsync(fd.Get()) == 0;
    // The rename happens under the lock: until then no other save may take the temporary file.
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) return ShowSaveFailure(owner);
    fd.Reset(); // the records were flushed before the rename: they are in the target now
    SyncDirectoryOf(target);
    return true;
}

} // namespace shelfmap
