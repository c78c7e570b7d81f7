/*
 * Plain searches for a wildcard or the first dot; no state is kept.
 */
#include "common/FileNames.h"

namespace shelfmap {

bool HasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

void JoinVolumeLabel(std::string& label) {
    if (size_t dot = label.find('.'); dot != std::string::npos) label.erase(dot, 1);
}

void SplitFileName(std::string_view name, std::string& namePart, std::string& extensionPart) {
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        namePart = name;
        extensionPart.clear();
        return;
    }
    // A dot at either end is fine: ".TXT" gives "" and "TXT", "README." gives "README" and "".
    namePart = name.substr(0, dot);
    extensionPart = name.substr(dot + 1);
}

} // namespace shelfmap
