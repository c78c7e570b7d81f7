#pragma once
// Small file helpers shared by the launcher's tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace shelfmap::test {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A companion file around a hand-made coded stream.
inline std::string CompanionWithStream(const std::string& stream,
                                       const std::string& headerRest = std::string(13, 'h')) {
    return std::string("QTXLZSS1") + headerRest + stream;
}

} // namespace shelfmap::test
