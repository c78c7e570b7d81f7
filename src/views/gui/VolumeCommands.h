#pragma once
// Delete Disk (142), Renumber Disk (145) and Modify Comment (185) on the volume selected in the
// catalog window: their questions over the frame, the windows that show the volume closed first,
// and the change made through catalog/VolumeMaintenance.h.

#include <QObject>

namespace shelfmap {

class ViewHost;

class VolumeCommands : public QObject {
    Q_OBJECT
public:
    // Installs the three commands in the host; lives as long as the host's window (its child).
    explicit VolumeCommands(ViewHost& host);

    void DeleteDisk();
    void RenumberDisk();
    void ModifyComment();

private:
    ViewHost& host_;
};

VolumeCommands* InstallVolumeCommands(ViewHost& host);

} // namespace shelfmap
