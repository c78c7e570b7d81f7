/*
 * Gives archive readers a 64-bit, buffered view of a file whose handle seeks in signed 32-bit
 * steps. Both ways of opening end in Started, which allocates the buffer and measures the length
 * before the first read. Two positions are kept apart: Seek changes just the reader's, and Read
 * brings the handle along when the buffer cannot answer. Every successful move or read of the
 * handle must be matched in handlePosition_, since later moves are computed from it.
 */
#include "scan/DosFileByteSource.h"

#include "platform/DosErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace shelfmap {
namespace {

// Held in 64 bits so that products and sums with file offsets do not overflow; the value itself
// still fits a signed 32-bit seek.
constexpr uint64_t kLargestStep = std::numeric_limits<int32_t>::max();
constexpr uint64_t kLargestPosition = std::numeric_limits<uint32_t>::max(); // a DOS position saturates here
constexpr uint32_t kLargestRead = 1u << 30;

} // namespace

std::unique_ptr<DosFileByteSource> DosFileByteSource::Open(const std::string& path, int* error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DosFileByteSource> source(new DosFileByteSource());
    const int code = source->file_.Open(path, kOpenRead);
    if (error != nullptr) *error = code;
    return Started(std::move(source), code);
}

std::unique_ptr<DosFileByteSource> DosFileByteSource::OpenFound(char drive, const std::string& realName,
                                                                bool sizeShown) {
    std::unique_ptr<DosFileByteSource> source(new DosFileByteSource());
    const int code = source->file_.OpenFound(drive, realName, sizeShown);
    return Started(std::move(source), code);
}

std::unique_ptr<DosFileByteSource> DosFileByteSource::Started(std::unique_ptr<DosFileByteSource> source,
                                                              int code) {
    if (code != kDosOk) return nullptr;
    source->buffer_ = std::make_unique<uint8_t[]>(kBufferSize);
    // A length that cannot be found does not fail the open: Read then finds the end by short
    // reads, and Length answers false.
    source->lengthKnown_ = source->FindLength();
    return source;
}

// The length from a seek to the end. A DOS position stops at 2^32 - 1, so for a file that long
// the handle steps back from the end until the position it tells is exact again.
bool DosFileByteSource::FindLength() {
    uint32_t position = 0;
    if (file_.Seek(0, kSeekFromEnd, position) != kDosOk) return false;
    uint64_t stepsBack = 0;
    // For 5000000000 bytes the end is told as 4294967295; one step back tells 2852516353, which is
    // exact, and adding the step of 2147483647 gives the length.
    while (position >= kLargestPosition) {
        // At most 16 steps, so a file whose position is still saturated after them gets no known
        // length.
        if (stepsBack == 16 ||
            file_.Seek(-static_cast<int32_t>(kLargestStep), kSeekFromCurrent, position) != kDosOk) {
            break;
        }
        ++stepsBack;
    }
    const bool exact = position < kLargestPosition;
    length_ = position + stepsBack * kLargestStep;
    // Back to the start, where a freshly opened handle stands.
    if (file_.Seek(0, kSeekFromStart, position) != kDosOk) return false;
    handlePosition_ = 0;
    return exact;
}

// Offsets up to 2147483647 take one seek from the start. Beyond that, going from 0 to 5000000000
// takes steps of 2147483647, 2147483647 and 705032706. The position each seek tells is ignored
// because it may be saturated; handlePosition_ is updated after each step, so it stays right when
// a later one fails.
bool DosFileByteSource::MoveHandleTo(uint64_t offset) {
    if (offset == handlePosition_) return true;
    uint32_t position = 0;
    if (offset <= kLargestStep) {
        if (file_.Seek(static_cast<int32_t>(offset), kSeekFromStart, position) != kDosOk) return false;
        handlePosition_ = offset;
        return true;
    }
    while (handlePosition_ != offset) {
        const bool forward = offset > handlePosition_;
        const uint64_t distance =
            std::min(forward ? offset - handlePosition_ : handlePosition_ - offset, kLargestStep);
        const auto step = static_cast<int32_t>(distance);
        if (file_.Seek(forward ? step : -step, kSeekFromCurrent, position) != kDosOk) return false;
        handlePosition_ = forward ? handlePosition_ + distance : handlePosition_ - distance;
    }
    return true;
}

// Returns fewer bytes than asked only at the end of the file, and -1 on a failure. position_ moves
// just once, after the loop, so a failed read leaves it where it was even if part of the caller's
// buffer is already filled.
int64_t DosFileByteSource::Read(void* buffer, size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const uint64_t at = position_ + done;
        if (lengthKnown_ && at >= length_) break; // the end, or past it: nothing to read there
        if (at >= bufferStart_ && at < bufferStart_ + bufferFill_) {
            const auto offset = static_cast<size_t>(at - bufferStart_);
            const size_t n = std::min(bufferFill_ - offset, count - done);
            std::memcpy(out + done, buffer_.get() + offset, n);
            done += n;
            continue;
        }
        if (!MoveHandleTo(at)) return -1;
        uint32_t got = 0;
        if (count - done >= kBufferSize) {
            // A large read goes straight to the caller's buffer.
            const auto want = static_cast<uint32_t>(std::min<size_t>(count - done, kLargestRead));
            if (file_.Read(out + done, want, got) != kDosOk) return -1;
            handlePosition_ += got;
            done += got;
            if (got < want) break; // end of the file
            continue;
        }
        // Emptied first, because a failed read may have overwritten the bytes the old range stood
        // for.
        bufferFill_ = 0;
        if (file_.Read(buffer_.get(), kBufferSize, got) != kDosOk) return -1;
        handlePosition_ += got;
        bufferStart_ = at;
        // Nothing is copied here; the next pass of the loop serves the request from the fresh
        // buffer.
        bufferFill_ = got;
        if (got == 0) break; // end of the file
    }
    position_ += done;
    return static_cast<int64_t>(done);
}

bool DosFileByteSource::Seek(uint64_t offset) {
    // Any offset is accepted, even past the end; a later Read there gives 0 bytes when the length
    // is known.
    position_ = offset;
    return true;
}

bool DosFileByteSource::Length(uint64_t& length) {
    if (!lengthKnown_) return false;
    length = length_;
    return true;
}

} // namespace shelfmap
