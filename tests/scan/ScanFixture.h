#pragma once
// Temporary trees set up as drives, and what the walker tests need around them: a status line
// that records what it is shown, a volume list that records what it is given, and the way from a
// record back to the real file through the drive layer.

#include "catalog/Catalog.h"
#include "platform/DosDrives.h"
#include "platform/DriveFixture.h"
#include "scan/DirectoryWalker.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shelfmap::test {

class RecordingStatus final : public ScanStatus {
public:
    void ShowStatus(const std::string& text) override {
        texts.push_back(text);
        if (onShow) onShow(text);
    }
    void Tick() override {
        ++ticks;
        if (onTick) onTick();
    }
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onShow;
    long ticks = 0;
    std::function<void()> onTick;
};

class RecordingVolumeList final : public VolumeListSink {
public:
    explicit RecordingVolumeList(const Catalog& catalog) : catalog_(catalog) {}
    void AddVolume(VolumeRecord* volume) override {
        added.push_back(volume);
        fileCountWhenAdded = catalog_.fileCount;
        alreadyInList = false;
        for (const VolumeRecord& v : catalog_.Volumes())
            alreadyInList = alreadyInList || &v == volume;
    }
    std::vector<VolumeRecord*> added;
    uint32_t fileCountWhenAdded = 0;
    bool alreadyInList = true;

private:
    const Catalog& catalog_;
};

class ScanTest : public DriveTest {
protected:
    // Sets drive a: up again with a label of its own (empty: unlabelled) and makes its root the
    // current directory of the current drive, as Add Disk does before a scan.
    void UseLabel(const std::string& label) {
        UseDriveTable({Drive{'a', Root(), label, false}});
        ASSERT_EQ(DosChangeDriveAndDirectory("a:\\"), 0);
    }

    void CopyFixture(const std::string& fixture, const std::string& relative) const {
        const auto target = Root() / relative;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(SourcePath("tests/archives/fixtures/" + fixture), target);
    }

    VolumeScan Scan() { return VolumeScan{catalog, status, "a:", options, &volumeList}; }

    std::vector<FileRecord*> Files() {
        std::vector<FileRecord*> files;
        for (FileRecord& r : catalog.Files())
            files.push_back(&r);
        return files;
    }

    // The real file a record of drive a: stands for, found by the drive layer from its path.
    std::filesystem::path RealPathOf(const FileRecord& record) const {
        std::string real;
        EXPECT_EQ(DosPathToLinuxPath("a:" + FullPath(record), real), 0) << FullPath(record);
        return real;
    }

    std::string CurrentDirectory() const {
        std::string path;
        EXPECT_EQ(DosGetCurrentDirectory(0, path), 0);
        return path;
    }

    Catalog catalog;
    RecordingStatus status;
    OptionBlock options;
    RecordingVolumeList volumeList{catalog};
};

} // namespace shelfmap::test
