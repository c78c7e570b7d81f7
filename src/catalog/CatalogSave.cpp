// Saving a catalog: the records go into "SHELFMAP.TF~" beside the target through a buffer of whole
// records; the temporary file is flushed to the disk and then renamed over the target, which
// replaces it in one step. A crash at any moment therefore leaves either the old catalog or the
// new one under the target's name, never neither; a failed save leaves the target untouched and
// the data written so far in the temporary file.
#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "common/Cursor.h"
#include "common/Messages.h"
#include "common/Texts.h"

#include <cerrno>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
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
    uint8_t* out = writer.Next();
    if (out == nullptr) return false;
    catfile::EncodeHeader(out, savedStamp);
    for (const VolumeRecord& volume : catalog.Volumes()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeVolume(out, volume);
    }
    for (const FileRecord& file : catalog.Files()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeFile(out, file);
    }
    for (const CommentRecord& comment : catalog.Comments()) {
        if ((out = writer.Next()) == nullptr) return false;
        catfile::EncodeComment(out, comment);
    }
    return writer.Flush();
}

bool SaveCatalog(const Catalog& catalog, const std::string& fileName, OwnerWindow owner) {
    BusyCursor busy;
    const std::filesystem::path temp = TempPathFor(fileName);
    // O_NOFOLLOW: a link planted under the temporary name must not make the save overwrite
    // whatever it points to.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return ShowSaveFailure(owner);

    // The new catalog keeps the access rights of the one it replaces.
    struct stat old {};
    if (::stat(fileName.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);

    bool ok = WriteCatalogRecords(catalog, CurrentPackedDateTime(), [fd](const uint8_t* bytes, size_t size) {
        return WriteAll(fd, bytes, size);
    });
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) return ShowSaveFailure(owner);
    if (::rename(temp.c_str(), fileName.c_str()) != 0) return ShowSaveFailure(owner);
    SyncDirectoryOf(std::filesystem::path(fileName));
    return true;
}

} // namespace shelfmap
