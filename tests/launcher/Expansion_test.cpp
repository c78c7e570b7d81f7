#include "launcher/Expansion.h"

#include "LauncherTestFiles.h"
#include "LzssEncoder.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;
using test::CompanionWithStream;
using test::ReadBytes;
using test::TempHome;
using test::WriteBytes;
using namespace std::string_literals;

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string s;
    for (unsigned v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The launcher always expands into a file it has just created: the tests do the same.
fs::path FreshDir() {
    static int counter = 0;
    return TempHome::MakeDir("expand" + std::to_string(++counter));
}

struct ExpandFixture {
    fs::path dir = FreshDir();
    fs::path source = dir / "DEMO.BIN";
    fs::path destination = dir / "INS000001";
    ExpandFixture() { WriteBytes(destination, ""); }
    int Expand() const { return ExpandCompanion(source.string(), destination.string()); }
};

struct DecodeCase {
    const char* name;
    std::string stream;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ExpandsTheStream) {
    ExpandFixture f;
    WriteBytes(f.source, CompanionWithStream(GetParam().stream));
    ASSERT_EQ(f.Expand(), 0);
    EXPECT_EQ(ReadBytes(f.destination), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lzss, DecodeTest,
    ::testing::Values(
        // Every flag byte 0xFF; the last group has fewer than eight items.
        DecodeCase{"LiteralsOnly",
                   "\xFF"
                   "ABCDEFGH"
                   "\xFF"
                   "ijk",
                   "ABCDEFGHijk"},
        // Nothing written yet at positions 0 and 100: the copies are the initial blanks.
        DecodeCase{"ReferencesIntoTheBlankRing", Bytes({0x00, 0x00, 0x02, 0x64, 0x0F}),
                   std::string(5 + 18, ' ')},
        // 'x' goes to 4078; a reference to 4078 of length 18 keeps reading what it just wrote.
        DecodeCase{"OverlapRepeatsTheLastByte", Bytes({0x01, 'x', 0xEE, 0xFF}), std::string(19, 'x')},
        // Position 4079 is where "b" was stored: an absolute index, not a distance back.
        DecodeCase{"PositionIsAbsolute", Bytes({0x07, 'a', 'b', 'c', 0xEF, 0xF0}), "abcbcb"},
        // 18 literals fill 4078..4095; a reference to 4094 of length 4 runs over the end of the
        // ring into positions 0 and 1, which the same copy has just written.
        DecodeCase{"ReferenceWrapsTheRing",
                   "\xFF"
                   "ABCDEFGH"
                   "\xFF"
                   "IJKLMNOP"
                   "\x03"
                   "QR" +
                       Bytes({0xFE, 0xF1}),
                   "ABCDEFGHIJKLMNOPQRQRQR"},
        // The stream ends inside a group, halfway through a reference: what came before stays.
        DecodeCase{"CutInsideAReference", Bytes({0x00, 0x00, 0x00, 0x10}), "   "},
        DecodeCase{"CutAfterAFlagByte",
                   "\xFF"
                   "abcdefgh"
                   "\x00"s,
                   "abcdefgh"},
        DecodeCase{"CutBeforeALiteral",
                   "\xFF"
                   "abc",
                   "abc"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

std::string TextProgram(std::size_t size) {
    std::string text;
    std::mt19937 random(7);
    const char* words[] = {"copy ", "files ", "into ", "the ", "target ", "directory\n", "setup ", "disk "};
    while (text.size() < size)
        text += words[random() % 8];
    text.resize(size);
    return text;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Larger than one block both ways: the text compresses (the output crosses block ends), the
// random bytes do not (the input does). The 13 header bytes hold arbitrary values.
TEST(ExpandCompanion, ReproducesWhatTheEncoderPacked) {
    const std::string programs[] = {TextProgram(30000), RandomBytes(20000, 1)};
    for (const std::string& program : programs) {
        ExpandFixture f;
        WriteBytes(f.source, test::PackCompanion(program, RandomBytes(13, 2)));
        ASSERT_EQ(f.Expand(), 0);
        EXPECT_TRUE(ReadBytes(f.destination) == program);
    }
}

TEST(ExpandCompanion, HeaderWithoutStreamGivesAnEmptyProgram) {
    ExpandFixture f;
    WriteBytes(f.destination, "old content");
    WriteBytes(f.source, CompanionWithStream(""));
    ASSERT_EQ(fs::file_size(f.source), 21u);
    ASSERT_EQ(f.Expand(), 0);
    ASSERT_TRUE(fs::exists(f.destination));
    EXPECT_EQ(fs::file_size(f.destination), 0u);
}

TEST(ExpandCompanion, BadHeaderGivesCode11AndDeletesTheDestination) {
    const std::string companions[] = {
        "",
        "QTXLZSS",
        "QTXLZSS1" + std::string(12, 'h'), // 20 bytes
        "qtxlzss1" + std::string(13, 'h') +
            "\xFF"
            "abc",
        "QTXLZSS2" + std::string(13, 'h') +
            "\xFF"
            "abc",
    };
    for (const std::string& companion : companions) {
        SCOPED_TRACE(companion.size());
        ExpandFixture f;
        WriteBytes(f.source, companion);
        EXPECT_EQ(f.Expand(), kExpandBadFormat);
        EXPECT_FALSE(fs::exists(f.destination));
    }
}

TEST(ExpandCompanion, MissingCompanionGivesCode2AndDeletesTheDestination) {
    ExpandFixture f;
    EXPECT_EQ(f.Expand(), 2);
    EXPECT_FALSE(fs::exists(f.destination));
}

TEST(ExpandCompanion, DestinationInAMissingDirectoryGivesCode3) {
    ExpandFixture f;
    WriteBytes(f.source, CompanionWithStream("\xFF"
                                             "abc"));
    EXPECT_EQ(ExpandCompanion(f.source.string(), (f.dir / "no-such-dir" / "INS1").string()), 3);
    EXPECT_EQ(ReadBytes(f.source), CompanionWithStream("\xFF"
                                                       "abc"));
}

// The same file under its own name, a hard link or a symbolic link: 6000, and the file is
// neither truncated nor deleted.
TEST(ExpandCompanion, SameFileGivesCode6000AndTouchesNothing) {
    ExpandFixture f;
    const std::string companion = CompanionWithStream("\xFF"
                                                      "abc");
    WriteBytes(f.source, companion);
    fs::create_hard_link(f.source, f.dir / "hard");
    fs::create_symlink(f.source, f.dir / "soft");
    for (const fs::path& other : {f.source, f.dir / "hard", f.dir / "soft"}) {
        SCOPED_TRACE(other.string());
        EXPECT_EQ(ExpandCompanion(f.source.string(), other.string()), kExpandSameFile);
        EXPECT_EQ(ReadBytes(f.source), companion);
    }
}

// Only a regular file opens as a companion; everything else is refused as not a valid program.
// The FIFO has a writer held open here, so that an open that waited for one could not hang the
// test (the launcher's own test covers the FIFO without a writer).
TEST(OpenCompanion, AcceptsOnlyARegularFile) {
    enum class Kind { Regular, Missing, Directory, Fifo, Device };
    struct Case {
        const char* name;
        Kind kind;
        int dosError;
    };
    const Case cases[] = {
        {"regular file", Kind::Regular, 0},
        {"missing", Kind::Missing, 2},
        {"directory", Kind::Directory, kExpandBadFormat},
        {"FIFO", Kind::Fifo, kExpandBadFormat},
        {"character device", Kind::Device, kExpandBadFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandFixture f;
        fs::path source = f.source;
        int writer = -1;
        switch (c.kind) {
        case Kind::Regular:
            WriteBytes(source, CompanionWithStream(""));
            break;
        case Kind::Missing:
            break;
        case Kind::Directory:
            fs::create_directory(source);
            break;
        case Kind::Fifo:
            ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
            writer = open(source.c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            break;
        case Kind::Device:
            source = "/dev/null";
            break;
        }
        int dosError = -1;
        const int fd = OpenCompanion(source.string(), dosError);
        EXPECT_EQ(dosError, c.dosError);
        EXPECT_EQ(fd >= 0, c.dosError == 0);
        if (fd >= 0) {
            EXPECT_EQ(fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
            close(fd);
        }
        if (writer >= 0) close(writer);
    }
}

TEST(IsSameFile, ComparesDeviceAndInodeNotNames) {
    ExpandFixture f;
    WriteBytes(f.source, "same");
    WriteBytes(f.dir / "twin", "same");
    fs::create_hard_link(f.source, f.dir / "hard");
    EXPECT_TRUE(IsSameFile(f.source.string(), (f.dir / "hard").string()));
    EXPECT_TRUE(IsSameFile(f.source.string(), (f.dir / "." / "DEMO.BIN").string()));
    EXPECT_FALSE(IsSameFile(f.source.string(), (f.dir / "twin").string()));
    EXPECT_FALSE(IsSameFile((f.dir / "none").string(), (f.dir / "none").string()));
}

// A full disk, simulated by a file size limit in a child process: a write the system cuts short
// gives 5, a write refused outright gives the system's code (file too large: 39, disk full).
// Either way the destination is deleted.
TEST(ExpandCompanion, FailedWriteGivesItsCodeAndDeletesTheDestination) {
    struct Case {
        rlim_t limit;
        int expected;
    };
    const std::string program = RandomBytes(20000, 3);
    std::string literals;
    for (std::size_t i = 0; i < program.size(); i += 8)
        literals += "\xFF" + program.substr(i, 8);
    for (const Case& c : {Case{10000, 5}, Case{8192, 39}}) {
        SCOPED_TRACE(c.limit);
        ExpandFixture f;
        WriteBytes(f.source, CompanionWithStream(literals));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(255);
            _exit(f.Expand());
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.expected);
        EXPECT_FALSE(fs::exists(f.destination));
    }
}

} // namespace
} // namespace shelfmap
