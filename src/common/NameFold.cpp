/*
 * Turns names into case-folded, composed code points, the common form behind both the folded text
 * and the prefix test. Text that is valid UTF-8 is decomposed in one call and then composed;
 * anything else takes a slower path, character by character. Bytes that cannot be decoded travel
 * as reserved codes and become the same bytes again when written out.
 */
#include "common/NameFold.h"

#include <utf8proc.h>

#include <algorithm>

namespace shelfmap {
namespace {

constexpr utf8proc_option_t kFoldOptions =
    static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE);
// Byte 0xE9 becomes 0xDCE9, a lone surrogate that valid UTF-8 cannot encode, so it never collides
// with a real character.
constexpr int32_t kRawByte = 0xDC00;

// A name that is not UTF-8 throughout: its valid characters folded one by one, every other byte
// kept as itself (kRawByte + byte), then composed as a whole.
void FoldPieceByPiece(std::string_view text, std::vector<int32_t>& folded) {
    folded.clear();
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t at = 0;
    int boundary = 0;
    while (at < size) {
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t taken = utf8proc_iterate(bytes + at, size - at, &code);
        if (taken <= 0 || code < 0) {
            folded.push_back(kRawByte + bytes[at]);
            // Skipping just one byte lets decoding resume at the next valid character.
            ++at;
            continue;
        }
        utf8proc_int32_t piece[32];
        const utf8proc_ssize_t n = utf8proc_decompose_char(code, piece, 32, kFoldOptions, &boundary);
        // One character may fold to several codes: "ß" gives two, "ss".
        if (n > 0 && n <= 32)
            folded.insert(folded.end(), piece, piece + n);
        else
            folded.push_back(code);
        at += taken;
    }
    const utf8proc_ssize_t n = utf8proc_normalize_utf32(
        folded.data(), static_cast<utf8proc_ssize_t>(folded.size()), UTF8PROC_COMPOSE);
    if (n >= 0) folded.resize(static_cast<size_t>(n));
}

} // namespace

void FoldToCodePoints(std::string_view text, std::vector<int32_t>& folded) {
    // Folding and decomposing make at most a few code points of each byte; the first try nearly
    // always fits, and utf8proc says how much room it wants when it does not.
    folded.resize(text.size() * 2 + 8);
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t n = utf8proc_decompose(bytes, size, folded.data(),
                                            static_cast<utf8proc_ssize_t>(folded.size()), kFoldOptions);
    // A result larger than the buffer is only the size needed, so the call is repeated with that
    // room.
    if (n > static_cast<utf8proc_ssize_t>(folded.size())) {
        folded.resize(static_cast<size_t>(n));
        n = utf8proc_decompose(bytes, size, folded.data(), n, kFoldOptions);
    }
    if (n < 0) {
        FoldPieceByPiece(text, folded);
        return;
    }
    // Decomposing leaves letter and mark apart; this step joins them in place, so the length can
    // only shrink.
    n = utf8proc_normalize_utf32(folded.data(), n, UTF8PROC_COMPOSE);
    folded.resize(n < 0 ? 0 : static_cast<size_t>(n));
}

void FoldToText(std::string_view text, std::string& folded) {
    // Scratch space kept per thread, so repeated calls reuse its capacity without locking.
    thread_local std::vector<int32_t> codes;
    FoldToCodePoints(text, codes);
    folded.clear();
    for (const int32_t code : codes)
        AppendFoldedCode(code, folded);
}

void AppendFoldedCode(int32_t code, std::string& folded) {
    // Raw codes start at 0x80 because lower bytes are always valid UTF-8.
    if (code >= kRawByte + 0x80 && code <= kRawByte + 0xFF) {
        folded += static_cast<char>(code - kRawByte);
        return;
    }
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(code, bytes);
    folded.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

bool FoldedStartsWith(std::string_view name, std::string_view typed) {
    std::vector<int32_t> foldedName;
    std::vector<int32_t> foldedTyped;
    FoldToCodePoints(name, foldedName);
    FoldToCodePoints(typed, foldedTyped);
    // The length test must come first, since std::equal reads as many codes from the name as were
    // typed.
    return foldedTyped.size() <= foldedName.size() &&
           std::equal(foldedTyped.begin(), foldedTyped.end(), foldedName.begin());
}

} // namespace shelfmap
