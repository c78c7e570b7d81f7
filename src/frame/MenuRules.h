#pragma once
// The rules that enable and grey the items of the File, Edit, Maintain, View and Search popups,
// from the state of the catalog and three facts the active MDI child reports. The frame applies
// them whenever a popup is about to open and before it runs a command from its accelerator (a
// greyed command never runs); the Options, Window and Help popups are always enabled.

#include "common/WindowKind.h"

#include <cstdint>

namespace shelfmap {

struct MenuFacts {
    // The catalog
    bool catalogEmpty = true;    // the catalog window lists no volume
    bool volumeSelected = false; // the catalog window has a selected row
    bool hasFileName = false;    // the catalog has a fileName
    bool modified = false;
    bool merged = false;
    uint16_t mergeCount = 0;
    bool busy = false; // a load, merge or search pass is running
    // The MDI child activated last
    WindowKind activeKind = WindowKind::Catalog;
    bool fileSelected = false;    // a disk or search window has a selected file
    bool archiveSelected = false; // ... and it is an archive with recorded members
};

// Whether the command's menu item is enabled. Volume Contents (121) and Statistics (122) keep
// their state while a disk or search window is the active one: for them previouslyEnabled is the
// state the item had until now. Commands outside the five popups are always enabled.
bool CommandEnabled(int id, const MenuFacts& facts, bool previouslyEnabled = true);

// Commands that change or replace the catalog (Process File among them: it may delete or rename
// records): refused while a load, merge or search runs.
bool ChangesCatalog(int id);

} // namespace shelfmap
