/*
 * Reads the label of the disk in the current drive with a single directory search and sorts the
 * answer into labelled, unlabelled or failed.
 */
#include "scan/VolumeLabel.h"

#include "common/FileNames.h"
#include "platform/DosErrors.h"
#include "platform/DosFind.h"

namespace shelfmap {

VolumeLabelResult ReadVolumeLabel() {
    VolumeLabelResult result;
    DosFindData found;
    const int error = DosFindFirst("\\*.*", kAttrVolume, found);
    // Tested ahead of the general error case, or a disk without a label would be reported as
    // unreadable.
    if (error == kDosNoMoreFiles) {
        result.state = VolumeLabelResult::State::Unlabelled;
    } else if (error != kDosOk) {
        result.state = VolumeLabelResult::State::ReadError;
        result.error = error;
    } else {
        result.state = VolumeLabelResult::State::Labelled;
        result.label = found.name;
        JoinVolumeLabel(result.label);
    }
    return result;
}

} // namespace shelfmap
