#pragma once
// Helpers of the archive reader tests: a sink that collects members, the archivers' own
// listings read back from the .txt files the fixture script saved, and fixture bytes.

#include "archives/ArchiveReaders.h"
#include "support/TempHome.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace shelfmap::test {

struct FoundMember {
    std::string name;
    uint64_t size;
    uint32_t stamp;
    bool nameIsUtf8 = false;
    bool operator==(const FoundMember&) const = default;
};

class CollectingSink final : public MemberSink {
public:
    void Member(const ArchiveMember& member) override {
        members.push_back({member.name, member.size, member.stamp, member.nameIsUtf8});
    }
    std::vector<FoundMember> members;
};

using Parser = void (*)(ByteSource&, MemberSink&);

inline std::vector<FoundMember> ParseBytes(Parser parse, const std::vector<uint8_t>& bytes) {
    MemoryByteSource source(bytes.data(), bytes.size());
    CollectingSink sink;
    parse(source, sink);
    return sink.members;
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(SourcePath("tests/archives/fixtures/" + name), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the tests in UTC, the zone the fixture script ran the archivers in; the stamps stored
// as Unix times are then converted to the same local time the archivers listed.
inline void UseUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}

// One member as an archiver listed it. Fields the listing does not show are -1.
struct ListedMember {
    std::string path;
    uint64_t size = 0;
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
};

inline int MonthNumber(const std::string& name) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (name == months[i]) return i + 1;
    return -1;
}

inline int TwoDigitYear(int yy) {
    return yy >= 80 ? 1900 + yy : 2000 + yy;
}

inline std::vector<std::string> Lines(const std::string& fixtureListing) {
    std::ifstream in(SourcePath("tests/archives/fixtures/" + fixtureListing));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string token; in >> token;)
        out.push_back(token);
    return out;
}

inline int Number(const std::string& text, size_t at, size_t length) {
    return std::stoi(text.substr(at, length));
}

// unzip -Z -T: "-rw-r--r--  3.0 unx  12 t- stor 19950304.153042 a.txt" (members made on FAT
// show "-rw----" and "fat")
inline std::vector<ListedMember> UnzipListing(const std::string& file) {
    std::vector<ListedMember> out;
    for (const auto& line : Lines(file)) {
        std::vector<std::string> t = Tokens(line);
        if (t.size() != 8 || t[0].size() < 7 || t[6].size() != 15 || t[6][8] != '.') continue;
        const std::string& s = t[6];
        out.push_back({t[7], std::stoull(t[3]), Number(s, 0, 4), Number(s, 4, 2), Number(s, 6, 2),
                       Number(s, 9, 2), Number(s, 11, 2), Number(s, 13, 2)});
    }
    return out;
}

// arc v: "A.TXT   12  --  0%  12   4 Mar 95   3:30p  9778" (minutes, 12-hour clock)
inline std::vector<ListedMember> ArcListing(const std::string& file) {
    std::vector<ListedMember> out;
    for (const auto& line : Lines(file)) {
        std::vector<std::string> t = Tokens(line);
        if (t.size() != 10 || t[3].back() != '%' || MonthNumber(t[6]) < 0) continue;
        const std::string& time = t[8]; // h:mm followed by a or p
        size_t colon = time.find(':');
        int hour = std::stoi(time.substr(0, colon)) % 12 + (time.back() == 'p' ? 12 : 0);
        out.push_back({t[0], std::stoull(t[1]), TwoDigitYear(std::stoi(t[7])), MonthNumber(t[6]),
                       std::stoi(t[5]), hour, Number(time, colon + 1, 2), -1});
    }
    return out;
}

// arj v: "001) docs/readme.txt", comment lines, then
// " 11 UNIX   7   7 1.000 01-12-31 23:59:58 ..."
inline std::vector<ListedMember> ArjListing(const std::string& file) {
    std::vector<ListedMember> out;
    bool waiting = false;
    for (const auto& line : Lines(file)) {
        std::vector<std::string> t = Tokens(line);
        if (line.size() > 5 && std::isdigit(static_cast<unsigned char>(line[0])) &&
            line.compare(3, 2, ") ") == 0) {
            out.push_back({line.substr(5)});
            waiting = true;
        } else if (waiting && t.size() >= 7 && t[5].size() == 8 && t[5][2] == '-' && t[6].size() == 8 &&
                   t[6][2] == ':') {
            ListedMember& member = out.back();
            member.size = std::stoull(t[2]);
            member.year = TwoDigitYear(Number(t[5], 0, 2));
            member.month = Number(t[5], 3, 2);
            member.day = Number(t[5], 6, 2);
            member.hour = Number(t[6], 0, 2);
            member.minute = Number(t[6], 3, 2);
            member.second = Number(t[6], 6, 2);
            waiting = false;
        }
    }
    return out;
}

// lha v: "[generic]   12   12 100.0% -lh0- 9778 Mar 04  1995 a.txt" (date only)
inline std::vector<ListedMember> LhaListing(const std::string& file) {
    std::vector<ListedMember> out;
    for (const auto& line : Lines(file)) {
        std::vector<std::string> t = Tokens(line);
        if (t.size() != 10 || t[0].front() != '[' || MonthNumber(t[6]) < 0) continue;
        out.push_back({t[9], std::stoull(t[2]), std::stoi(t[8]), MonthNumber(t[6]), std::stoi(t[7])});
    }
    return out;
}

} // namespace shelfmap::test
