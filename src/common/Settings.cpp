/*
 * Moves the options between one OptionBlock in memory and the settings section of the profile
 * file, and reads the hand-written command keys straight from the file on each request. The flags
 * go through one table that both ReadSettings and WriteSettings walk, so reading and writing
 * cannot disagree on a key. The date order comes from WIN.INI instead and is read but not written
 * back.
 */
#include "common/Settings.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"
#include "platform/WinIni.h"

#include <utility>
#include <vector>

namespace shelfmap {
namespace {

constexpr const char* kLongNamesKey = "LongNames";

// Ties a key to its member in OptionBlock, so a new flag needs one more row and no new code in the
// loops. defaultValue is what a missing key reads as.
struct FlagKey {
    const char* key;
    bool OptionBlock::*field;
    int defaultValue;
};

// In the order they are written back.
constexpr FlagKey kFlagKeys[] = {
    {"AnalyseZIP", &OptionBlock::analyseZip, 1},       {"AnalyseARC", &OptionBlock::analyseArc, 1},
    {"AnalyseARJ", &OptionBlock::analyseArj, 1},       {"AnalysePAK", &OptionBlock::analysePak, 1},
    {"AnalyseLHA", &OptionBlock::analyseLzh, 1},       {"AllowUnlabelled", &OptionBlock::allowUnlabelled, 0},
    {"ConfirmDelete", &OptionBlock::confirmDelete, 1}, {"MinimizeOnUse", &OptionBlock::minimizeOnUse, 1},
    {"Catauto", &OptionBlock::reportAuto, 1},          {"Catverbose", &OptionBlock::reportVerbose, 0},
    {"Catquiet", &OptionBlock::reportQuiet, 0},        {"VirusScan", &OptionBlock::virusScan, 0},
    {kLongNamesKey, &OptionBlock::longNames, 1},
};

constexpr const char* kTargetPathKey = "TargetPath";
constexpr const char* kTargetPathDefault = "C:\\";
// Must stay the text that IsConfigured compares with.
constexpr const char* kNotConfigured = "*";

} // namespace

// Built on the first call and shared by every caller from then on; nothing here locks it.
OptionBlock& Options() {
    static OptionBlock options;
    return options;
}

void ReadSettings(OptionBlock& options) {
    const auto file = SettingsFilePath();
    // Any number but 1 clears the flag: a 2 in the file reads as false and is written back as "0".
    for (const FlagKey& flag : kFlagKeys)
        options.*flag.field = GetPrivateProfileInt(kSettingsSection, flag.key, flag.defaultValue, file) == 1;
    options.targetPath =
        GetPrivateProfileString(kSettingsSection, kTargetPathKey, kTargetPathDefault, file, kTargetPathMax);
    ReadDateOrder(options);
}

// The default 1 repeats the one in the LongNames row of kFlagKeys; change both together, or a file
// without the key would read differently here and in ReadSettings.
void ReadLongNames(OptionBlock& options) {
    options.longNames = GetPrivateProfileInt(kSettingsSection, kLongNamesKey, 1, SettingsFilePath()) == 1;
}

void ReadDateOrder(OptionBlock& options) {
    int order = GetWinIniDateOrder();
    // The range is checked before the cast, as a negative order would wrap to a large unsigned
    // value.
    options.dateOrder = static_cast<uint16_t>(order >= 0 && order <= 2 ? order : 0);
}

bool WriteSettings(const OptionBlock& options) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const FlagKey& flag : kFlagKeys)
        entries.emplace_back(flag.key, options.*flag.field ? "1" : "0");
    // A directory name on Linux may hold a line break, which a profile line cannot: such a path
    // is left out, so that the file keeps its previous TargetPath and the flags are still saved.
    std::string targetPath = options.targetPath.substr(0, kTargetPathMax);
    if (targetPath.find_first_of("\r\n") == std::string::npos)
        entries.emplace_back(kTargetPathKey, targetPath);
    // All keys go into the file in one replacement.
    return WritePrivateProfileStrings(kSettingsSection, entries, SettingsFilePath());
}

std::string ReadConfigurationKey(const std::string& key, size_t maxChars) {
    return GetPrivateProfileString(kSettingsSection, key, kNotConfigured, SettingsFilePath(), maxChars);
}

std::string VirusScanCommand() {
    return ReadConfigurationKey("ExSCAN", kCommandTextMax);
}

std::string ExtractorCommand(const std::string& kind) {
    return ReadConfigurationKey("Ex" + kind, kCommandTextMax);
}

// A number outside 1 to 7 gives the same "*" as a missing key, so callers need one test for both.
std::string UserCommand(int n) {
    if (n < 1 || n > kUserCommandCount) return kNotConfigured;
    return ReadConfigurationKey("User" + std::to_string(n) + "Cmd", kCommandTextMax);
}

std::string UserButtonCaption(int n) {
    if (n < 1 || n > kUserCommandCount) return kNotConfigured;
    return ReadConfigurationKey("User" + std::to_string(n) + "Btn", kButtonCaptionMax);
}

} // namespace shelfmap
