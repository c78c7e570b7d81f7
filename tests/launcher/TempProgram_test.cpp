/*
 * Checks that temporary programs are created in the directory TMPDIR names, and that /tmp is used
 * when TMPDIR names no directory; each test sets the variable through a guard that restores it on
 * leaving.
 */
#include "launcher/TempProgram.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

class TmpDirGuard {
public:
    explicit TmpDirGuard(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) {
            old_ = old;
            // Kept apart from the value, so a TMPDIR that was set but empty is restored as empty,
            // not removed.
            hadOld_ = true;
        }
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpDirGuard() {
        if (hadOld_)
            setenv("TMPDIR", old_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(CreateTempProgram, MakesAFreshEmptyUserOnlyProgramNamedIns) {
    const fs::path dir = test::TempHome::MakeDir("tmp");
    TmpDirGuard guard(dir.string() + "/");
    int dosError = -1;
    const std::string first = CreateTempProgram(dosError);
    ASSERT_EQ(dosError, 0);
    // The first file still exists here, so a repeated name would mean a clash.
    const std::string second = CreateTempProgram(dosError);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), dir);
    EXPECT_EQ(fs::path(first).filename().string().rfind("INS", 0), 0u);
    struct stat st {};
    ASSERT_EQ(stat(first.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask 07777 keeps set-ID and sticky bits in the comparison: 04700 fails just as 0755
    // does.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_size, 0);
}

TEST(CreateTempProgram, FallsBackToTmpWhenTmpDirIsNoDirectory) {
    TmpDirGuard guard((test::TempHome::Path() / "missing").string());
    EXPECT_EQ(TempDirectory(), "/tmp");
}

} // namespace
} // namespace shelfmap
