#pragma once
// A small LZSS encoder for the launcher's tests and benchmark: the launcher itself only decodes.
// Greedy, brute force over the whole ring: slow, but exact, including references that overlap
// the write position.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace shelfmap::test {

inline std::string EncodeLzss(const std::string& data) {
    constexpr std::size_t N = 4096, F = 18, kThreshold = 2;
    std::array<std::uint8_t, N> ring;
    ring.fill(0x20);
    std::size_t r = N - F;
    std::string out;
    std::size_t i = 0;
    while (i < data.size()) {
        const std::size_t flagAt = out.size();
        out.push_back('\0');
        std::uint8_t flags = 0;
        for (int item = 0; item < 8 && i < data.size(); ++item) {
            const std::size_t maxLength = std::min(F, data.size() - i);
            std::size_t bestLength = 0, bestPosition = 0;
            for (std::size_t p = 0; p < N && bestLength < maxLength; ++p) {
                std::size_t k = 0;
                for (; k < maxLength; ++k) {
                    const std::size_t q = (p + k) % N;
                    // Ring positions the copy itself has already rewritten hold its own output.
                    const std::size_t ahead = (q + N - r) % N;
                    const std::uint8_t c = ahead < k ? static_cast<std::uint8_t>(data[i + ahead]) : ring[q];
                    if (c != static_cast<std::uint8_t>(data[i + k])) break;
                }
                if (k > bestLength) {
                    bestLength = k;
                    bestPosition = p;
                }
            }
            std::size_t length = 1;
            if (bestLength > kThreshold) {
                length = bestLength;
                out.push_back(static_cast<char>(bestPosition & 0xFF));
                out.push_back(static_cast<char>(((bestPosition >> 4) & 0xF0) | (length - kThreshold - 1)));
            } else {
                flags |= static_cast<std::uint8_t>(1u << item);
                out.push_back(data[i]);
            }
            for (std::size_t k = 0; k < length; ++k) {
                ring[r] = static_cast<std::uint8_t>(data[i + k]);
                r = (r + 1) % N;
            }
            i += length;
        }
        out[flagAt] = static_cast<char>(flags);
    }
    return out;
}

// A whole companion file: magic, the 13 header bytes (anything) and the coded stream.
inline std::string PackCompanion(const std::string& program,
                                 const std::string& headerRest = std::string(13, '\0')) {
    return std::string("QTXLZSS1") + headerRest + EncodeLzss(program);
}

} // namespace shelfmap::test
