#pragma once
// The texts of the frame's status bar: how many rows the active window lists, the size, date and
// time of the file selected in it, and the catalog's file name with a mark while it has changes
// that are not saved. The size, date and time read as the window's row shows them (the shown
// size, DateText and TimeText), so the status bar never tells another story than the list.

#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

struct StatusTexts {
    std::string rows;      // "1 row", "12 rows"
    std::string selection; // "1234 bytes  03/07/1993  09:05:00"; empty when no file is selected
    std::string catalog;   // "photos.cat", "photos.cat (modified)", "New Catalog (modified)"
};

// rows is the number of rows of the active window's list; selected its selected file, nullptr for
// none (and for the catalog window, whose rows are volumes).
StatusTexts ComposeStatus(const Catalog& catalog, int rows, const FileRecord* selected, int dateOrder);

} // namespace shelfmap
