// `shelfmap add` of the root of the system: asked on a terminal, refused in a script unless --yes
// says so. Nothing is read and no catalog is written unless the answer is yes.
#include "cli/CommandLineTool.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace shelfmap {
namespace {
using test::TempHome;
namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun Add(const std::vector<std::string>& args, std::istream* answers) {
    std::ostringstream out, err;
    const int status = RunCommandLineTool(args, out, err, false, answers);
    return {status, out.str(), err.str()};
}

TEST(WholeSystemQuestion, RefusedOrAskedAndNothingWritten) {
    const std::string catalog = (TempHome::Path() / "all.cat").string();
    const std::string gigabytes = R"(\(\d+(\.\d)? GB used\))";
    const struct {
        const char* name;
        const char* answer; // nullptr: no terminal
        std::string err;    // a regular expression
    } cases[] = {
        {"script", nullptr,
         "shelfmap: /: This will catalogue the whole system " + gigabytes + R"(\. Give --yes to go on\.\n)"},
        {"answered no", "n\n",
         "shelfmap: This will catalogue the whole system " + gigabytes +
             R"(\. Continue\? \[y/N\] shelfmap: /: nothing was added\n)"},
        {"no answer at all", "",
         "shelfmap: This will catalogue the whole system " + gigabytes +
             R"(\. Continue\? \[y/N\] shelfmap: /: nothing was added\n)"},
        {"anything but yes", "sure\n",
         "shelfmap: This will catalogue the whole system " + gigabytes +
             R"(\. Continue\? \[y/N\] shelfmap: /: nothing was added\n)"},
    };
    for (const auto& c : cases) {
        std::istringstream answers(c.answer != nullptr ? c.answer : "");
        const ToolRun run = Add({"add", catalog, "/"}, c.answer != nullptr ? &answers : nullptr);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << c.name << ": " << run.err;
        EXPECT_FALSE(fs::exists(catalog)) << c.name;
    }
}

// Any other folder is read without a question, on a terminal or not.
TEST(WholeSystemQuestion, NotAskedForAFolder) {
    const fs::path disk = TempHome::MakeDir("disk");
    const std::string catalog = (TempHome::Path() / "disk.cat").string();
    std::istringstream answers("n\n");
    const ToolRun run = Add({"add", catalog, disk.string(), "--label", "DISK"}, &answers);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Disk 1 cataloged\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::exists(catalog));
}

} // namespace
} // namespace shelfmap
