#pragma once
#include <filesystem>
#include <string>

namespace shelfmap::test {

// The per-test program directory. Enter() creates a fresh temporary directory and points
// SHELFMAP_HOME at it; Leave() removes it. The gtest main calls both around every test.
class TempHome {
public:
    static void Enter();
    static void Leave();
    // The directory of the running test (empty outside a test).
    static std::filesystem::path Path();
    // A fresh scratch directory inside the test's home, for trees, catalogs and the like.
    static std::filesystem::path MakeDir(const std::string& name);
};

// Path of a file in the source tree, e.g. SourcePath("tests/archives/fixtures/a.zip").
std::filesystem::path SourcePath(const std::string& relative);

} // namespace shelfmap::test
