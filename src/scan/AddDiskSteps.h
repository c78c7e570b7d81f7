#pragma once
// The steps of cataloguing one disk that need no window: the reporting mode, the rule for a
// volume name, the proposed label, settling the label of the disk in the drive, and the
// duplicate-label test. The dialogs (scan/gui/AddDiskDialog.h) answer the questions through
// LabelQuestions.

#include "catalog/Catalog.h"
#include "common/Settings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace shelfmap {

inline constexpr size_t kLabelEntryMax = 11; // characters the LabelDialog accepts
inline constexpr size_t kKeptLabelMax = 12;  // characters of a label kept for the volume

// "[UnLabelled]".
std::string UnlabelledText();

// Whether the scan reports no names: Quiet, or Auto on a drive other than a: and b:.
bool ChooseQuiet(const OptionBlock& options, const std::string& drive);

// A volume name the LabelDialog accepts: not empty, none of & * + , . / : ; < = > ? [ \ ] | and
// no control character (HoldsControlCharacter). Blanks and lower-case letters are legal.
bool IsLegalVolumeName(const std::string& name);

// The label offered for an unlabelled disk: "DISK" and the number without leading zeros.
std::string ProposedLabel(uint16_t nextVolumeNumber);

// "Disk 12 cataloged".
std::string CatalogedText(uint16_t number);

// The questions of the label loop, answered by the dialog.
class LabelQuestions {
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~LabelQuestions() = default;
    // The LabelDialog proposing a label; on Yes, label holds the legal text entered.
    virtual Answer AskLabel(const std::string& proposed, std::string& label) = 0;
    // "Error Reading Disk" with Retry and Cancel; true for Retry.
    virtual bool RetryAfterReadError() = 0;
    // Runs the labelling batch (RunLabelBatch) for the drive and the label.
    virtual void LabelDisk(const std::string& drive, const std::string& label) = 0;
};

// Makes the drive current at its root; when the root cannot be entered (no disk, a missing
// directory) the drive is made current all the same, so that its label is read and fails,
// rather than the label of whatever drive was current before.
void EnterDriveRoot(const std::string& drive);

// Settles the label of the disk in drive (entering its root before each read), reading it again
// until it is settled: a label is taken as it is; an unlabelled disk is "[UnLabelled]" when
// permitUnlabelled, else the LabelDialog is asked (Yes labels the disk with the batch and reads
// it again; No takes "[UnLabelled]"); a read error asks Retry or Cancel. nothing when the press
// is abandoned (Cancel). The label is cut to 12 characters.
//
// After the batch the drive table is read again (a directory-backed drive keeps its label in
// SHELFMAP.INI, which the batch writes).
std::optional<std::string> SettleLabel(const std::string& drive, bool permitUnlabelled,
                                       uint16_t nextVolumeNumber, LabelQuestions& questions);

// A drive that stands for the root of the system ("/"): reading it catalogues the whole machine,
// which is asked before it is done. The bytes in use on the file system there; nothing for any
// other drive (or a letter not in the drive table).
std::optional<int64_t> WholeSystemUsedBytes(char letter);
// "This will catalogue the whole system (12 GB used). Continue?"
std::string WholeSystemQuestion(int64_t usedBytes);
// Whether the drive may be preselected in a drive list: any drive but the root of the system.
bool MayPreselectDrive(char letter);

// The first volume whose label equals label exactly (case-sensitive); never for "[UnLabelled]".
const VolumeRecord* FindDuplicateLabel(const Catalog& catalog, const std::string& label);

} // namespace shelfmap
