#pragma once
// The two WIN.INI values the file operation dialog reads to decide what to do with a file: the
// association of its extension ([Extensions]) and the extensions that are programs ([windows]
// Programs). As with every WIN.INI value, a key written in WIN.INI wins; without it the Linux
// desktop answers.

#include <cstddef>
#include <string>

namespace shelfmap {

// The longest value either key gives.
inline constexpr size_t kAssociationMax = 127;

// The command that opens a file of the extension's kind, as "program ^.ext" (the file is handed
// to "program"), or "*" when there is none. The extension is given without its dot, in any case
// ("TXT", "txt"). [Extensions] <extension> of WIN.INI when the key is there (found without regard
// to case), else DesktopAssociation(extension).
std::string GetExtensionAssociation(const std::string& extension);

// The desktop's answer: "xdg-open ^.<extension>" (the extension in the case given) when the
// extension has a MIME type and the desktop a default application for it, else "*".
std::string DesktopAssociation(const std::string& extension);

// The extensions Run starts directly, blank-separated in capitals.
inline constexpr const char* kDefaultPrograms = "COM EXE BAT PIF SH RUN";

// [windows] Programs of WIN.INI in capitals when the key is there, else kDefaultPrograms.
std::string GetProgramsList();

} // namespace shelfmap
