#pragma once
// The reporting state of the disk scan under way, shared by the directory walker and the archive
// readers. The dialog that starts a scan implements ShowStatus (its status line) and sets quiet
// before the scan runs; while quiet is set no progress text is written at all.
//
// Tick is heard for every entry the walk records and every archive member, quiet or not: it is
// where a front end keeps its window alive and notices that the user asked to stop. The scan
// runs on the thread that started it and looks at stopRequested after each Tick; once it is set
// nothing more is recorded and the walk returns, leaving an incomplete volume the caller drops.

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

    // One more entry or member is about to be recorded. Called often: an implementation that
    // does real work here looks at a clock first.
    virtual void Tick() {}

    // Writes a progress text unless the scan is quiet.
    void Report(const std::string& text) {
        if (!quiet) ShowStatus(text);
    }

    bool quiet = false;
    // Set when the user asked the scan to stop; the scan ends as soon as it sees it.
    bool stopRequested = false;
};

} // namespace shelfmap
