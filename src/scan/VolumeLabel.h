#pragma once
// Reading the volume label of the disk in the current drive.

#include <string>

namespace shelfmap {

struct VolumeLabelResult {
    enum class State { Labelled, Unlabelled, ReadError };
    State state = State::Unlabelled;
    std::string label; // Labelled: the label with DOS's dot removed (BACKUPDI.SK1 gives BACKUPDISK1)
    int error = 0;     // ReadError: the DOS error code, for the caller to report
};

// Looks for the volume-label entry in the root of the current drive (find first with the label
// attribute alone). No such entry (DOS error 18) means unlabelled; any other error is a read
// error. The root is searched whatever the drive's current directory is, since the label belongs
// to the root alone.
VolumeLabelResult ReadVolumeLabel();

} // namespace shelfmap
