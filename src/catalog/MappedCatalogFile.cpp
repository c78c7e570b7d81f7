/*
 * Opens a catalog file, maps it and accepts it only if its size, header and trailer fit together.
 * The identity takes the checksum as the trailer states it, without summing the bytes. Both the
 * mapping and the descriptor stay open until destruction, as Read uses the descriptor while Bytes
 * gives the mapping.
 */
#include "catalog/MappedCatalogFile.h"

#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogTrailer.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {

// This also cleans up after an Open that failed halfway: bytes_ is set only once mapping has
// succeeded.
MappedCatalogFile::~MappedCatalogFile() {
    if (bytes_ != nullptr) ::munmap(const_cast<uint8_t*>(bytes_), mapped_);
    if (fd_ >= 0) ::close(fd_);
}

bool MappedCatalogFile::Read(uint64_t offset, uint64_t size, uint8_t* out) const {
    // Subtracting avoids the overflow that offset + size could have.
    if (offset > mapped_ || size > mapped_ - offset) return false;
    while (size > 0) {
        const ssize_t n = ::pread(fd_, out, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 is the end of the file, reached early if it was shortened after Open.
        if (n <= 0) return false;
        out += n;
        offset += uint64_t(n);
        size -= uint64_t(n);
    }
    return true;
}

void MappedCatalogFile::ReadAhead() const {
#ifdef MADV_POPULATE_READ
    // This only saves time, so its result is ignored: pages not mapped here are still read in when
    // touched.
    if (bytes_ != nullptr) ::madvise(const_cast<uint8_t*>(bytes_), mapped_, MADV_POPULATE_READ);
#endif
}

bool MappedCatalogFile::Open(const std::string& fileName, std::string& why) {
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        why = fileName + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = fileName + ": not a regular file";
        return false;
    }
    const uint64_t records = uint64_t(info.st_size) / catfile::kRecordSize;
    // The smallest file taken is a header and a trailer.
    if (records < 2) {
        why = fileName + ": no trailer";
        return false;
    }
    mapped_ = uint64_t(info.st_size);
    void* map = ::mmap(nullptr, mapped_, PROT_READ, MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED) {
        why = fileName + ": " + std::strerror(errno);
        return false;
    }
    bytes_ = static_cast<const uint8_t*>(map);
    // Only a file that is whole records closed by its trailer: a remainder or anything behind the
    // trailer is damage, which only the full load reports.
    const uint64_t last = (records - 1) * catfile::kRecordSize;
    if (mapped_ % catfile::kRecordSize != 0 || !catfile::IsHeader(bytes_) ||
        !catfile::HeaderPromisesTrailer(bytes_) || catfile::HeaderRelease(bytes_) > catfile::kRelease ||
        bytes_[last] != catfile::kTrailerTag) {
        why = fileName + ": no trailer";
        return false;
    }
    const catfile::Trailer trailer = catfile::DecodeTrailer(bytes_ + last);
    // A file of 123 bytes holds 3 records: the trailer starts at 82 and must count 2.
    if (trailer.records != records - 1) {
        why = fileName + ": the trailer does not count the records";
        return false;
    }
    recordsEnd_ = last;
    // The stamp comes from the descriptor, not the name, so it describes the mapped file even if
    // another has since taken its name.
    identity_.stamp = StampOfOpenFile(fd_);
    identity_.records = trailer.records;
    identity_.hash = trailer.hash;
    return true;
}

} // namespace shelfmap
