#pragma once
// Helpers of the archive reader tests: a sink that collects members, the archivers' own
// listings read back from the .txt files the fixture script saved, and fixture bytes.

#include "archives/ArchiveReaders.h"
#include "support/TempHome.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace shelfmap::test {

struct FoundMember {
    std::string name;
    uint32_t size;
    uint32_t stamp;
    bool operator==(const FoundMember&) const = default;
};

class CollectingSink final : public MemberSink {
public:
    void Member(const std::string& name, uint32_t size, uint32_t stamp) override {
        members.push_back({name, size, stamp});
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
    uint32_t size = 0;
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
};

inline int MonthNumber(const std::string& name) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (name == months[i]) return i + 1;
    return -1;
}

inline int TwoDigitYear(int yy) { return yy >= 80 ? 1900 + yy : 2000 + yy; }

inline std::vector<std::string> Lines(const std::string& fixtureListing) {
    std::ifstream in(SourcePath("tests/archives/fixtures/" + fixtureListing));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// unzip -Z -T: "-rw-r--r--  3.0 unx  12 t- stor 19950304.153042 a.txt"
inline std::vector<ListedMember> UnzipListing(const std::string& file) {
    static const std::regex row(R"(^\S{10}\s+\S+\s+\S+\s+(\d+)\s+\S+\s+\S+\s+(\d{4})(\d\d)(\d\d)\.(\d\d)(\d\d)(\d\d) (.*)$)");
    std::vector<ListedMember> out;
    std::smatch m;
    for (const auto& line : Lines(file)) {
        if (!std::regex_match(line, m, row)) continue;
        out.push_back({m[8], static_cast<uint32_t>(std::stoul(m[1])), std::stoi(m[2]), std::stoi(m[3]),
                       std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7])});
    }
    return out;
}

// arc v: "A.TXT   12  --  0%  12   4 Mar 95   3:30p  9778" (minutes, 12-hour clock)
inline std::vector<ListedMember> ArcListing(const std::string& file) {
    static const std::regex row(
        R"(^(\S+)\s+(\d+)\s+\S+\s+\d+%\s+\d+\s+(\d+) (\w{3}) (\d\d)\s+(\d+):(\d\d)([ap])\s+[0-9a-f]{4}$)");
    std::vector<ListedMember> out;
    std::smatch m;
    for (const auto& line : Lines(file)) {
        if (!std::regex_match(line, m, row)) continue;
        int hour = std::stoi(m[6]) % 12 + (m[8] == "p" ? 12 : 0);
        out.push_back({m[1], static_cast<uint32_t>(std::stoul(m[2])), TwoDigitYear(std::stoi(m[5])),
                       MonthNumber(m[4]), std::stoi(m[3]), hour, std::stoi(m[7]), -1});
    }
    return out;
}

// arj v: "001) docs/readme.txt", comment lines, then
// " 11 UNIX   7   7 1.000 01-12-31 23:59:58 ..."
inline std::vector<ListedMember> ArjListing(const std::string& file) {
    static const std::regex pathRow(R"(^\d{3}\) (.*)$)");
    static const std::regex dataRow(
        R"(^\s*\d+\s+\S+\s+(\d+)\s+\d+\s+[\d.]+\s+(\d\d)-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d).*$)");
    std::vector<ListedMember> out;
    std::smatch m;
    bool waiting = false;
    for (const auto& line : Lines(file)) {
        if (std::regex_match(line, m, pathRow)) {
            out.push_back({m[1]});
            waiting = true;
        } else if (waiting && std::regex_match(line, m, dataRow)) {
            ListedMember& member = out.back();
            member.size = static_cast<uint32_t>(std::stoul(m[1]));
            member.year = TwoDigitYear(std::stoi(m[2]));
            member.month = std::stoi(m[3]);
            member.day = std::stoi(m[4]);
            member.hour = std::stoi(m[5]);
            member.minute = std::stoi(m[6]);
            member.second = std::stoi(m[7]);
            waiting = false;
        }
    }
    return out;
}

// lha v: "[generic]   12   12 100.0% -lh0- 9778 Mar 04  1995 a.txt" (date only)
inline std::vector<ListedMember> LhaListing(const std::string& file) {
    static const std::regex row(
        R"(^\[\w+\]\s+\d+\s+(\d+)\s+[\d.]+%\s+-\w{3}-\s+[0-9a-f]{4}\s+(\w{3}) (\d\d)\s+(\d{4}) (.*)$)");
    std::vector<ListedMember> out;
    std::smatch m;
    for (const auto& line : Lines(file)) {
        if (!std::regex_match(line, m, row)) continue;
        out.push_back({m[5], static_cast<uint32_t>(std::stoul(m[1])), std::stoi(m[4]), MonthNumber(m[2]),
                       std::stoi(m[3])});
    }
    return out;
}

} // namespace shelfmap::test
