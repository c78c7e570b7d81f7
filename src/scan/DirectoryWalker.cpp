#include "scan/DirectoryWalker.h"

#include "common/Cursor.h"
#include "common/FileNames.h"
#include "common/Texts.h"
#include "common/Utf8Text.h"
#include "platform/DosDateTime.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "platform/DosFind.h"
#include "platform/DosNames.h"
#include "scan/DosFileByteSource.h"
#include "scan/VolumeSource.h"

#include <ctime>
#include <vector>

namespace shelfmap {
namespace {

// The name to give the drive layer for a directory of the current directory. The real name finds
// exactly the entry that was listed (a DOS alias is worked out from the directory's names and
// could point elsewhere if the directory changed meanwhile), but only a name that reads as one
// plain component can be given as a path: "a\b" would be two components, "c:x" a path on drive
// c, and a name holding a control character is refused as a path component. Such names go by
// their DOS name, which never holds any of these.
const std::string& NameToGive(const DosFindData& entry) {
    const std::string& real = entry.realName;
    if (!IsUsableEntryName(real) || real.find('\\') != std::string::npos || IsDrivePath(real))
        return entry.name;
    return real;
}

class Walker {
public:
    explicit Walker(VolumeScan& scan) : scan_(scan) {
        // Where the walk began, as a DOS path, to find the way back if the tree changes under it.
        if (DosGetCurrentDirectory(0, start_) != kDosOk) start_.clear();
        drive_ = DosGetCurrentDrive();
    }

    // Walks the current directory. False when the walk could not get back to the directory it
    // was walking after going down into one of its subdirectories: the current directory is
    // then unknown and the caller must find its own place again.
    bool Walk(uint16_t volume, uint32_t parentId) {
        Catalog& catalog = scan_.catalog;
        DosFindData found;
        int code = DosFindFirst("*.*", kAttrAll, found);
        const bool listedAny = code == kDosOk;
        for (; code == kDosOk; code = DosFindNext(found)) {
            if (found.name.empty() || found.name.front() == '.') continue; // ".", ".."
            // The volume label's entry is no file.
            if ((found.attributes & (kAttrDirectory | kAttrVolume)) == kAttrVolume) continue;
            // The user may stop the scan at any entry; the caller drops what was read.
            scan_.status.Tick();
            if (scan_.status.stopRequested) return true;
            if ((found.attributes & kAttrDirectory) != 0) {
                FileRecord* directory = AppendEntry(found, volume, parentId, FileKind::Directory);
                directory->size = 0;
                const std::string& name = NameToGive(found);
                // Cannot be entered (no permission, or gone since it was listed): recorded, not
                // walked, and counted, as its files are missing from the volume.
                if (const int entered = DosChangeDirectory(name); entered != kDosOk) {
                    Unread(found.realName, entered);
                    continue;
                }
                entered_.push_back(name);
                shown_.push_back(found.realName);
                const bool inPlace = Walk(volume, directory->id);
                entered_.pop_back();
                shown_.pop_back();
                if (!(inPlace && DosChangeDirectory("..") == kDosOk) && !ReturnToWalkedDirectory()) {
                    Unread({}, kDosPathNotFound);
                    return false;
                }
                if (scan_.status.stopRequested) return true;
                continue;
            }
            scan_.status.Report(found.name);
            FileRecord* file = AppendEntry(found, volume, parentId, FileKind::File);
            std::string namePart, extension;
            SplitFileName(found.name, namePart, extension);
            if (ArchiveReader reader = ReaderForExtension(extension, scan_.options)) {
                // By its real name through the current directory's handle: that is the file
                // listed, whatever its name holds.
                const std::unique_ptr<DosFileByteSource> source =
                    DosFileByteSource::OpenFound(drive_, found.realName, found.size > 0);
                ArchiveScan archiveScan{catalog, scan_.status, volume};
                reader(archiveScan, *file, found.name, source.get());
            }
        }
        // A listing ends with "no more files"; anything else broke it off.
        if (code != kDosNoMoreFiles) {
            if (entered_.empty() && !listedAny) scan_.rootUnread = true;
            Unread({}, code);
        }
        return true;
    }

    // Makes the directory being walked current again from where the walk began.
    bool ReturnToWalkedDirectory() {
        if (start_.empty() || DosChangeDirectory(start_) != kDosOk) return false;
        for (const std::string& name : entered_) {
            if (DosChangeDirectory(name) != kDosOk) return false;
        }
        return true;
    }

    void ReturnToStart() {
        if (!start_.empty()) DosChangeDirectory(start_);
    }

private:
    // Counts a place the walk could not read: the current directory, or its entry `name`.
    void Unread(const std::string& name, int dosCode) {
        ++scan_.readFailures;
        if (scan_.unreadPlaces.size() >= kMostUnreadPlaces) return;
        std::string path;
        for (const std::string& level : shown_)
            path += "/" + level;
        if (!name.empty()) path += "/" + name;
        if (path.empty()) path = "/";
        const std::string reason = DosErrorText(dosCode);
        scan_.unreadPlaces.push_back(path + " (" +
                                     (reason.empty() ? "error " + std::to_string(dosCode) : reason) + ")");
    }

    // Fills the catalog's blank tail record from a found entry and appends it.
    FileRecord* AppendEntry(const DosFindData& found, uint16_t volume, uint32_t parentId, FileKind kind) {
        Catalog& catalog = scan_.catalog;
        FileRecord* record = catalog.FileTail();
        SetField(record->name, found.name);
        record->size = found.size;
        record->stamp = found.stamp;
        record->id = catalog.nextId;
        record->parentId = parentId;
        record->volume = volume;
        record->kind = kind;
        record->reserved = 0;
        ++catalog.nextId;
        catalog.AppendFile();
        // The record's own fields hold the DOS alias and a size capped at 31 bits; the real ones
        // ride beside it (nothing is kept where they are the same).
        catalog.Extensions().SetRealName(*record, found.realName);
        catalog.Extensions().SetRealSize(*record, kind == FileKind::Directory ? 0 : found.realSize);
        return record;
    }

    VolumeScan& scan_;
    std::string start_;
    char drive_ = 0;
    std::vector<std::string> entered_; // the names gone down by from start_ to the current directory
    std::vector<std::string> shown_;   // the same levels by their real names, for the messages
};

} // namespace

ArchiveReader ReaderForExtension(const std::string& extension, const OptionBlock& options) {
    struct Kind {
        const char* extension;
        bool OptionBlock::*analyse;
        ArchiveReader reader;
    };
    // In this order; the LZH switch is the one the settings call AnalyseLHA.
    static constexpr Kind kKinds[] = {
        {"ZIP", &OptionBlock::analyseZip, ReadZipMembers}, {"ARC", &OptionBlock::analyseArc, ReadArcMembers},
        {"ARJ", &OptionBlock::analyseArj, ReadArjMembers}, {"LZH", &OptionBlock::analyseLzh, ReadLzhMembers},
        {"PAK", &OptionBlock::analysePak, ReadPakMembers},
    };
    for (const Kind& kind : kKinds) {
        if (extension == kind.extension) return options.*kind.analyse ? kind.reader : nullptr;
    }
    return nullptr;
}

void RecordRealVolumeData(Catalog& catalog, VolumeRecord& volume, const DiskSpace* space) {
    if (space != nullptr)
        catalog.Extensions().SetRealSpace(volume, {space->realTotalBytes, space->realFreeBytes});
    // The disk's own label in full, but only where the volume bears that label: a label the user
    // typed instead is the volume's name, whatever the disk calls itself.
    std::string real;
    if (DosGetRealVolumeLabel(0, real) == kDosOk && DosLabelForm(real) == FieldText(volume.label))
        catalog.Extensions().SetRealLabel(volume, real);
}

std::string UnreadPlacesText(const VolumeScan& scan) {
    if (scan.readFailures == 0) return {};
    std::string text = std::to_string(scan.readFailures) +
                       (scan.readFailures == 1 ? " place could not be read:" : " places could not be read:");
    for (const std::string& place : scan.unreadPlaces)
        text += "\n  " + place;
    if (size_t(scan.readFailures) > scan.unreadPlaces.size())
        text +=
            "\n  ... and " + std::to_string(size_t(scan.readFailures) - scan.unreadPlaces.size()) + " more";
    return text;
}

void WalkDirectory(VolumeScan& scan, uint16_t volume, uint32_t parentId) {
    Walker walker(scan);
    if (!walker.Walk(volume, parentId)) walker.ReturnToStart();
}

uint16_t CatalogVolume(VolumeScan& scan, const std::string& label, uint16_t number) {
    BusyCursor busy;
    Catalog& catalog = scan.catalog;
    if (number == 0 && catalog.nextVolumeNumber == 0) return 0; // every number is taken
    scan.status.RecordsGoInto(catalog);
    VolumeRecord* volume = catalog.VolumeTail();
    volume->comment = nullptr;
    SetField(volume->label, std::string(Utf8Prefix(label, sizeof volume->label - 1)));
    DiskSpace space;
    const bool measured = DosGetDiskFree(0, space) == kDosOk;
    if (measured) {
        volume->diskSize = space.TotalBytes();
        volume->freeSpace = space.FreeBytes();
    } else {
        volume->diskSize = -1;
        volume->freeSpace = -1;
    }
    volume->catalogued = PackDosDateTime(std::time(nullptr));
    volume->id = catalog.nextId;
    const uint16_t used = number != 0 ? number : catalog.nextVolumeNumber;
    volume->number = used;
    SetField(volume->drive, scan.drive);
    volume->reserved = 0;
    ++catalog.nextId;
    // Listed before it is appended and before its files are read, so the window shows it at once.
    if (scan.volumeList != nullptr) scan.volumeList->AddVolume(volume);
    catalog.AppendVolume();
    RecordRealVolumeData(catalog, *volume, measured ? &space : nullptr);
    // A label the field cannot hold (letters beyond ASCII take more than one byte) is the volume's
    // name all the same: kept in full beside the field, which holds what fits, never half a letter.
    if (FieldText(volume->label) != label) catalog.Extensions().SetRealLabel(*volume, label);
    // Where it was read from, so that the volume is found again whatever drive it was in.
    catalog.Extensions().SetSource(*volume,
                                   SourceOfDrive(!scan.drive.empty() ? scan.drive[0] : DosGetCurrentDrive()));
    if (number == 0) {
        // Counting on stops at 65535, and after a number taken from a gap the next may be in use:
        // then the lowest free number is next.
        ++catalog.nextVolumeNumber;
        if (used == kLastVolumeNumber || catalog.FindVolume(catalog.nextVolumeNumber) != nullptr)
            catalog.RecomputeNextVolumeNumber();
    }
    WalkDirectory(scan, used, 0);
    return used;
}

} // namespace shelfmap
