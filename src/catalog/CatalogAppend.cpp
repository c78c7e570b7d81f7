#include "catalog/CatalogAppend.h"

#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "common/Cursor.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {
namespace {

bool WriteAllAt(int fd, const uint8_t* bytes, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // a short write is followed by this one reporting why
        bytes += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

} // namespace

bool CatalogAppend::Begin(Catalog& catalog, const std::string& fileName) {
    if (Prepare(catalog, fileName)) return true;
    fd_.Reset(); // the whole save that follows replaces the file: nothing is written through it
    return false;
}

bool CatalogAppend::Prepare(Catalog& catalog, const std::string& fileName) {
    fileName_ = fileName;
    target_ = CatalogSaveTarget(fileName).string();
    // A file of several names is changed in place for all of them, where a save gives the catalog's
    // name a new file and the others keep the old one: such a file is saved whole. So is one that
    // is write-protected, which the save refuses with its message.
    struct stat info {};
    if (::stat(target_.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        (info.st_mode & 0222) == 0)
        return false;
    fd_ = UniqueFd(::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd_.Valid()) return false;
    // A file saved before trailers existed is not read twice for nothing.
    uint8_t header[catfile::kRecordSize];
    if (::pread(fd_.Get(), header, sizeof header, 0) != ssize_t(sizeof header) ||
        !catfile::HeaderPromisesTrailer(header))
        return false;
    CatalogLoadOptions options;
    options.end = &end_;
    const Outcome loaded = LoadCatalog(catalog, fileName, false, 0, nullptr, options);
    if (!loaded.Succeeded() || loaded.HasText() || !end_.appendable) return false;
    // The file read must be the one opened for writing, as it was read.
    stamp_ = StampOfOpenFile(fd_.Get());
    if (!(stamp_ == catalog.fileStamp)) return false;
    keptVolumes_ = 0;
    for ([[maybe_unused]] const VolumeRecord& volume : catalog.Volumes())
        ++keptVolumes_;
    keptComments_ = 0;
    for ([[maybe_unused]] const CommentRecord& comment : catalog.Comments())
        ++keptComments_;
    return true;
}

Outcome CatalogAppend::Failure(const std::string& why) const {
    return SaveFailure(fileName_, why);
}

Outcome CatalogAppend::WriteRecords(const Catalog& catalog) {
    BusyCursor busy;
    if (!fd_.Valid()) return Failure(target_ + ": " + std::strerror(EBADF));
    if (!(StampOfOpenFile(fd_.Get()) == stamp_))
        return Failure("the file was changed by another program meanwhile");
    const off_t start = off_t((end_.records + 1) * catfile::kRecordSize);
    off_t at = start;
    int error = 0;
    bool ok = WriteAppendedRecords(catalog, end_, keptVolumes_, keptComments_,
                                   [this, &at, &error](const uint8_t* bytes, size_t size) {
                                       if (!WriteAllAt(fd_.Get(), bytes, size, at)) {
                                           error = errno;
                                           return false;
                                       }
                                       at += off_t(size);
                                       return true;
                                   });
    if (ok && ::fdatasync(fd_.Get()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        // The old trailer still closes the catalog; what was written behind it goes, so that the
        // file is again exactly as it was (a load would pass over it all the same).
        if (::ftruncate(fd_.Get(), start) == 0) ::fdatasync(fd_.Get());
        return Failure(target_ + ": " + std::strerror(error != 0 ? error : EIO));
    }
    return Outcome::Success();
}

Outcome CatalogAppend::Commit() {
    // A program that put another file under the name meanwhile has the last word: the records
    // written here are in a file that is no longer the catalog.
    const FileStamp named = StampOfFile(target_);
    if (!named.Known() || named.device != stamp_.device || named.inode != stamp_.inode)
        return Failure("the file was replaced by another program meanwhile");
    const uint8_t tag = catfile::kAppendMarkTag;
    const off_t trailerAt = off_t(end_.records * catfile::kRecordSize);
    ssize_t n = 0;
    do
        n = ::pwrite(fd_.Get(), &tag, 1, trailerAt);
    while (n < 0 && errno == EINTR);
    if (n != 1) {
        // The old trailer was not touched: the new records go again, as after a failed write.
        const int error = n == 0 ? EIO : errno;
        if (::ftruncate(fd_.Get(), off_t((end_.records + 1) * catfile::kRecordSize)) == 0)
            ::fdatasync(fd_.Get());
        return Failure(target_ + ": " + std::strerror(error));
    }
    // Whether the byte reached the disk is not known then: the file reads as either catalog.
    if (::fdatasync(fd_.Get()) != 0) return Failure(target_ + ": " + std::strerror(errno));
    return Outcome::Success();
}

Outcome CatalogAppend::Finish(const Catalog& catalog) {
    Outcome written = WriteRecords(catalog);
    return written.Succeeded() ? Commit() : written;
}

} // namespace shelfmap
