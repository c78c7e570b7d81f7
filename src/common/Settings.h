#pragma once
// The program's options: one block in memory, read from SHELFMAP.INI (section [Shelfmap]) at
// start-up and written back when the program ends, plus the configuration keys that the user
// writes into the same section by hand and that are read only when needed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace shelfmap {

// The settings section; the program's name.
inline constexpr const char* kSettingsSection = "Shelfmap";

// Lengths of the texts held by the settings.
inline constexpr size_t kTargetPathMax = 127;   // TargetPath (a buffer of 128)
inline constexpr size_t kCommandTextMax = 79;   // ExSCAN, ExZIP.., User1Cmd..
inline constexpr size_t kButtonCaptionMax = 11; // User1Btn..
inline constexpr int kUserCommandCount = 7;     // User1.. to User7..

struct OptionBlock {
    std::string catalogDrive = "a:"; // drive offered by Add Disk; not saved
    bool analyseZip = true;          // AnalyseZIP
    bool analyseArc = true;          // AnalyseARC
    bool analyseArj = true;          // AnalyseARJ
    bool analyseLzh = true;          // AnalyseLHA
    bool analysePak = true;          // AnalysePAK
    bool allowUnlabelled = false;    // AllowUnlabelled: permit (true) or query (false)
    bool confirmDelete = true;       // ConfirmDelete
    bool minimizeOnUse = true;       // MinimizeOnUse
    bool reportAuto = true;          // Catauto
    bool reportVerbose = false;      // Catverbose
    bool reportQuiet = false;        // Catquiet
    bool virusScan = false;          // VirusScan
    std::string targetPath = "C:\\"; // TargetPath, at most kTargetPathMax characters
    uint16_t dateOrder = 0;          // 0 month-day-year, 1 day-month-year, 2 year-month-day
    // LongNames: show real names and sizes (on where the file has no such key yet: a Linux user
    // expects the names the files bear).
    bool longNames = true;
};

// The program's one option block.
OptionBlock& Options();

// Reads every option key (a flag is set exactly when its value is the number 1), TargetPath,
// and then the date order. Missing file, section or keys give the defaults; nothing is created.
void ReadSettings(OptionBlock& options = Options());

// Date order from WIN.INI [intl] iDate (the locale's order when WIN.INI lacks the key); any
// value other than 0, 1 or 2 counts as 0.
void ReadDateOrder(OptionBlock& options = Options());

// Reads LongNames alone, for the command-line tool.
void ReadLongNames(OptionBlock& options = Options());

// Writes the flags as "1" or "0" and TargetPath, keeping every other line of the file.
// Failures are not reported to the user; the result says whether the file was written.
bool WriteSettings(const OptionBlock& options = Options());

// Configuration keys. A missing key reads as "*", which means "not configured".
std::string ReadConfigurationKey(const std::string& key, size_t maxChars);
inline bool IsConfigured(const std::string& value) {
    return value != "*";
}
std::string VirusScanCommand();                        // ExSCAN; "%d" in it stands for the drive
std::string ExtractorCommand(const std::string& kind); // ExZIP, ExLZH, ExARC, ExPAK, ExARJ
std::string UserCommand(int n);                        // User1Cmd .. User7Cmd
std::string UserButtonCaption(int n);                  // User1Btn .. User7Btn

} // namespace shelfmap
