#pragma once
// Tests and edits of DOS file names and volume labels.

#include <string>
#include <string_view>

namespace shelfmap {

// True when the text holds * or ?.
bool HasWildcards(std::string_view text);

// DOS gives a label of more than eight characters as name and extension (CATALOGSD12 comes back
// as CATALOGS.D12): removes the first "." so the two parts join again. No dot: no change.
void JoinVolumeLabel(std::string& label);

// Splits a name at its first ".": the name part is what comes before it (the whole name when
// there is none), the extension part what follows, later dots included (READ.ME.TXT gives READ
// and ME.TXT; MAKEFILE gives MAKEFILE and "").
void SplitFileName(std::string_view name, std::string& namePart, std::string& extensionPart);

} // namespace shelfmap
