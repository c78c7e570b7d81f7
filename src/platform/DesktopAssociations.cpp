#include "platform/DesktopAssociations.h"

#include "platform/MimeApps.h"
#include "platform/MimeGlobs.h"
#include "platform/WinIni.h"

namespace shelfmap {

std::string GetExtensionAssociation(const std::string& extension) {
    // No key of WIN.INI can be empty, and a name without an extension has no kind to go by.
    if (extension.empty()) return "*";
    return GetWinIniString(
        "Extensions", extension, [&] { return DesktopAssociation(extension); }, kAssociationMax);
}

std::string DesktopAssociation(const std::string& extension) {
    const std::string type = MimeTypeOfExtension(extension);
    if (type.empty() || DefaultApplicationOf(type).empty()) return "*";
    // xdg-open asks the desktop again when it runs, so the command need not name the application.
    return "xdg-open ^." + extension;
}

std::string GetProgramsList() {
    std::string list = GetWinIniString(
        "windows", "Programs", [] { return std::string(kDefaultPrograms); }, kAssociationMax);
    // Windows wrote the list in lower case ("com exe bat pif"); the extensions it is compared with
    // are the catalog's capitals.
    for (char& c : list)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return list;
}

} // namespace shelfmap
