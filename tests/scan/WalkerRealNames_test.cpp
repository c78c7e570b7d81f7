// A walk keeps the real names and sizes beside the DOS names and capped sizes, and they come back
// from the catalog file: long, UTF-8, invalid UTF-8 and 255-byte names, and a sparse 5 GB file.

#include "catalog/CatalogFile.h"
#include "catalog/RecordNames.h"
#include "scan/ScanFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>

namespace shelfmap::test {
namespace {

constexpr int64_t kFiveGb = 5'000'000'000;

class WalkerRealNames : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        UseLabel("WORK");
    }

    // The real name of every record, with its base name and size and its real size.
    struct Seen {
        std::string dosName;
        int32_t size;
        int64_t realSize;
    };
    static std::map<std::string, Seen> RealNames(const Catalog& cat) {
        std::map<std::string, Seen> seen;
        for (const FileRecord& r : cat.Files())
            seen[cat.Extensions().RealName(r)] = {FieldText(r.name), r.size, cat.Extensions().RealSize(r)};
        return seen;
    }
};

TEST_F(WalkerRealNames, RealNamesAndSizesSurviveSaveAndLoad) {
    const std::string utf8 = "Bücher und Überblick.txt";
    const std::string invalid = std::string("bad\xff\xfe") + "name.txt";
    const std::string longest = std::string(251, 'n') + ".txt";
    File("holiday-2019.jpeg", "jpeg");
    File(utf8, "u");
    File(invalid, "i");
    File(longest, "l");
    File("README.TXT", "plain");
    File("photos of summer/a.txt", "a");
    {
        // Sparse: 5 GB of size without 5 GB of disk.
        const int fd = ::open((Root() / "film.mkv").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kFiveGb), 0);
        ::close(fd);
    }
    VolumeScan scan = Scan();
    ASSERT_NE(CatalogVolume(scan, "WORK", 0), 0);

    const auto catFile = TempHome::MakeDir("cat") / "real.cat";
    ASSERT_TRUE(SaveCatalog(catalog, catFile.string()).Succeeded());
    Catalog loaded;
    ASSERT_TRUE(LoadCatalog(loaded, catFile.string(), false, 0).Succeeded());
    Catalog baseOnly;
    CatalogLoadOptions skip;
    skip.readExtensions = false;
    ASSERT_TRUE(LoadCatalog(baseOnly, catFile.string(), false, 0, nullptr, skip).Succeeded());

    for (const Catalog* cat : {&catalog, &loaded}) {
        const std::map<std::string, Seen> seen = RealNames(*cat);
        for (const std::string& name :
             {std::string("holiday-2019.jpeg"), utf8, invalid, longest, std::string("README.TXT"),
              std::string("photos of summer"), std::string("film.mkv")})
            EXPECT_EQ(seen.count(name), 1u) << name;
        EXPECT_EQ(seen.at("film.mkv").realSize, kFiveGb);
        EXPECT_EQ(seen.at("film.mkv").size, 2147483647); // the base record as it always was
        EXPECT_EQ(seen.at("film.mkv").dosName, "FILM.MKV");
        EXPECT_EQ(seen.at("holiday-2019.jpeg").realSize, 4);
        EXPECT_NE(seen.at(longest).dosName, longest.substr(0, 12));
        EXPECT_EQ(seen.at("README.TXT").dosName, "README.TXT");
    }
    // The name a DOS name already says needs nothing beside it; the others do.
    for (const FileRecord& r : loaded.Files()) {
        const bool plain = FieldText(r.name) == "README.TXT"; // a.txt differs from A.TXT in case
        EXPECT_EQ(loaded.Extensions().StoredName(r).empty(), plain) << FieldText(r.name);
    }
    // A reader of the base records alone sees the DOS names and the capped size.
    for (const FileRecord& r : baseOnly.Files()) {
        EXPECT_EQ(baseOnly.Extensions().RealName(r), FieldText(r.name));
        EXPECT_LE(baseOnly.Extensions().RealSize(r), 2147483647);
    }
    loaded.longNames = true;
    const VolumeRecord& volume = *loaded.VolumeHead();
    EXPECT_EQ(VolumeLabel(loaded, volume), "WORK");
    EXPECT_GT(VolumeDiskSize(loaded, volume), 0);
}

} // namespace
} // namespace shelfmap::test
