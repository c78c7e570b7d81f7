#pragma once
// The reporting state of the disk scan under way, shared by the directory walker and the archive
// readers. The dialog that starts a scan implements ShowStatus (its status line) and sets quiet
// before the scan runs; while quiet is set no progress text is written at all.

#include <string>

namespace shelfmap {

class Catalog;

class ScanStatus {
public:
    virtual ~ScanStatus() = default;
    // Replaces the whole text of the status line of the dialog running the scan.
    virtual void ShowStatus(const std::string& text) = 0;

    // The catalog the scan's records go into, told when the volume is begun. Update Disk walks
    // into a staging catalog of its own, so a status that counts the new records must follow
    // that one rather than the catalog it was made for.
    virtual void RecordsGoInto(const Catalog&) {}

    // Writes a progress text unless the scan is quiet.
    void Report(const std::string& text) {
        if (!quiet) ShowStatus(text);
    }

    bool quiet = false;
};

} // namespace shelfmap
