/*
 * Holds the decisions made around cataloguing a disk: whether names are reported, which label the
 * volume gets, and whether a drive is really the root of the system. SettleLabel is the centre, a
 * loop that reads the disk and puts its questions through LabelQuestions until there is a label or
 * the user cancels. It depends on the process's current drive and directory, since ReadVolumeLabel
 * is given no drive. The text for an unlabelled disk doubles as a marker, which FindDuplicateLabel
 * recognises.
 */
#include "scan/AddDiskSteps.h"
#include "scan/LabelText.h"

#include "common/Texts.h"
#include "common/Utf8Text.h"
#include "platform/DosDrives.h"
#include "scan/VolumeLabel.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace shelfmap {

std::string UnlabelledText() {
    return LoadText(TextId::Unlabelled);
}

bool ChooseQuiet(const OptionBlock& options, const std::string& drive) {
    // Quiet is tested first and so wins over Auto. Under Auto, "A:" and "b:" report names while
    // "c:" is quiet; an empty drive gives letter 0 and is quiet too.
    if (options.reportQuiet) return true;
    if (options.reportAuto) {
        const char letter = drive.empty() ? 0 : char(std::tolower(static_cast<unsigned char>(drive[0])));
        return letter != 'a' && letter != 'b';
    }
    return false;
}

bool IsLegalVolumeName(const std::string& name) {
    if (name.empty() || HoldsControlCharacter(name)) return false;
    return name.find_first_of("&*+,./:;<=>?[\\]|") == std::string::npos;
}

std::string ProposedLabel(uint16_t nextVolumeNumber) {
    return LoadText(TextId::ProposedLabel) + std::to_string(nextVolumeNumber);
}

std::string CatalogedText(uint16_t number) {
    return LoadText(TextId::DiskPrefix) + std::to_string(number) + LoadText(TextId::Cataloged);
}

void EnterDriveRoot(const std::string& drive) {
    // The second call runs only when the root could not be entered, and an empty drive has no
    // letter to fall back on.
    if (DosChangeDriveAndDirectory(drive + "\\") != 0 && !drive.empty()) DosSetCurrentDrive(drive[0]);
}

std::optional<std::string> SettleLabel(const std::string& drive, bool permitUnlabelled,
                                       uint16_t nextVolumeNumber, LabelQuestions& questions) {
    // Two paths come round again: a disk just labelled and a Retry. If the batch left the disk
    // without a label, the next read finds it unlabelled and the question is asked again.
    for (;;) {
        EnterDriveRoot(drive); // again at every read: a disk put in meanwhile is read from its root
        const VolumeLabelResult read = ReadVolumeLabel();
        std::string label;
        switch (read.state) {
        case VolumeLabelResult::State::Labelled:
            label = read.label;
            break;
        case VolumeLabelResult::State::Unlabelled: {
            if (permitUnlabelled) {
                label = UnlabelledText();
                break;
            }
            std::string entered;
            switch (questions.AskLabel(ProposedLabel(nextVolumeNumber), entered)) {
            case LabelQuestions::Answer::Yes:
                questions.LabelDisk(drive, entered);
                // The batch may have changed the drive table's label entry: read it again and
                // come back to the root of the drive being catalogued.
                ReloadDrives();
                continue;
            case LabelQuestions::Answer::No:
                label = UnlabelledText();
                break;
            case LabelQuestions::Answer::Cancel:
                return std::nullopt;
            }
            break;
        }
        case VolumeLabelResult::State::ReadError:
            if (questions.RetryAfterReadError()) continue;
            return std::nullopt;
        }
        // Characters, not bytes: "Été à Nîmes" is 11 of them. The volume record keeps what fits its
        // field and the label in full beside it (CatalogVolume).
        label.resize(CharacterPrefix(label, kKeptLabelMax).size());
        // "[UnLabelled]" is exactly 12 characters, so the cut leaves it whole and
        // FindDuplicateLabel can still match it.
        return label;
    }
}

const VolumeRecord* FindDuplicateLabel(const Catalog& catalog, const std::string& label) {
    // Many disks may share the unlabelled text, so it does not count as a duplicate.
    if (label == UnlabelledText()) return nullptr;
    for (const VolumeRecord& volume : catalog.Volumes())
        if (label == volume.label) return &volume;
    return nullptr;
}

namespace {
bool IsSystemRoot(const Drive& drive) {
    std::error_code ec;
    // Resolving links and ".." first means that a drive root such as "/home/.." also counts as
    // "/". A path that cannot be resolved is taken as not the system root.
    const std::filesystem::path root = std::filesystem::weakly_canonical(drive.root, ec);
    return !ec && root == std::filesystem::path("/");
}
} // namespace

std::optional<int64_t> WholeSystemUsedBytes(char letter) {
    const Drive* drive = FindDrive(letter);
    if (drive == nullptr || !IsSystemRoot(*drive)) return std::nullopt;
    DiskSpace space;
    // Zero rather than nullopt: the drive is still the system root, and nullopt would say that it
    // is not.
    if (DosGetDiskFree(letter, space) != 0) return int64_t{0};
    return space.realTotalBytes > space.realFreeBytes ? space.realTotalBytes - space.realFreeBytes : 0;
}

std::string WholeSystemQuestion(int64_t usedBytes) {
    // Decimal gigabytes, with one decimal place below ten: 9,500,000,000 bytes give "9.5" and
    // 12,400,000,000 give "12".
    const double gigabytes = static_cast<double>(usedBytes) / 1e9;
    char amount[32];
    std::snprintf(amount, sizeof amount, gigabytes < 10 ? "%.1f" : "%.0f", gigabytes);
    return std::string("This will catalogue the whole system (") + amount + " GB used). Continue?";
}

bool MayPreselectDrive(char letter) {
    const Drive* drive = FindDrive(letter);
    // A letter missing from the drive table is refused as well.
    return drive != nullptr && !IsSystemRoot(*drive);
}

} // namespace shelfmap
