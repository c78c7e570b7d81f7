#pragma once
// The order of names and extensions in the lists with long names, as a Linux user expects it of a
// file manager: upper and lower case alike ("HELLO.SH" beside "run me.sh"), by Unicode case
// folding ("Übersicht" beside "übersicht"), and a name written decomposed (as macOS writes them)
// beside the same name composed. Names that fold alike are ordered by their bytes, so that the
// order never depends on where a sort started. The DOS lists keep their byte order.

#include "common/NameFold.h"

#include <string>
#include <string_view>

namespace shelfmap {

// The folded form of a name that holds a byte of 128 or more (common/NameFold.h FoldToText).
// Answers false and leaves `folded` alone for a name of ASCII alone, whose folded form
// CompareLowered makes on the way.
bool FoldName(std::string_view name, std::string& folded);

// Compares two texts byte by byte with the ASCII capitals taken as small letters: -1, 0 or 1.
// On folded forms (or ASCII names) this is the case-insensitive order.
int CompareLowered(std::string_view a, std::string_view b);

// The case-insensitive order of two texts: their folded forms compared. 0 when they fold alike
// ("SH" and "sh"): an extension part, whose ties are broken by the name.
int CompareFolded(std::string_view a, std::string_view b);

// The whole order of two names: CompareFolded, then the bytes. -1, 0 (the same bytes) or 1.
int CompareNames(std::string_view a, std::string_view b);

} // namespace shelfmap
