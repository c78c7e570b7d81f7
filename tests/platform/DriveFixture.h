/*
 * Runs each test against a drive a: whose root is a temporary folder. SetUp redirects the
 * process-wide system places and installs the drive table, and TearDown puts both back. File, Dir
 * and Read work on the real files below the root, while FindAll and Names go through the DOS find
 * calls, so a test can prepare one side and check the other.
 */
#pragma once
// Temporary directory trees set up as drives for the tests of the DOS services.

#include "platform/DosDrives.h"
#include "platform/DosFind.h"
#include "platform/MountTable.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shelfmap::test {

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the assignments below, or TearDown would restore the redirected paths.
        savedPlaces_ = SystemPlacesInUse();
        // No real mount table or labels reach these tests.
        SystemPlacesInUse().mountTable = TempHome::Path() / "no-mounts";
        SystemPlacesInUse().labelDirectory = TempHome::Path() / "no-labels";
        root_ = TempHome::MakeDir("drive-a");
        UseDriveTable({Drive{'a', root_, {}, false}});
    }
    void TearDown() override {
        SystemPlacesInUse() = savedPlaces_;
        UseDriveTable({});
    }

    std::filesystem::path Root() const { return root_; }

    void File(const std::string& relative, const std::string& content = {}) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is written
        // out before a find or Read looks at it.
        std::ofstream(path, std::ios::binary) << content;
    }
    void Dir(const std::string& relative) const { std::filesystem::create_directories(root_ / relative); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every entry a find gives, and the code that ended it.
    std::vector<DosFindData> FindAll(const std::string& pattern, uint8_t mask, int* endCode = nullptr) const {
        std::vector<DosFindData> found;
        DosFindData data;
        int code = DosFindFirst(pattern, mask, data);
        // Any nonzero code ends the loop, so a search without a match returns an empty list and
        // leaves the code of DosFindFirst in endCode.
        while (code == 0) {
            found.push_back(data);
            code = DosFindNext(data);
        }
        if (endCode != nullptr) *endCode = code;
        return found;
    }
    std::vector<std::string> Names(const std::string& pattern, uint8_t mask) const {
        std::vector<std::string> names;
        for (const auto& data : FindAll(pattern, mask))
            names.push_back(data.name);
        return names;
    }

private:
    std::filesystem::path root_;
    SystemPlaces savedPlaces_;
};

} // namespace shelfmap::test
