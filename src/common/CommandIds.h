#pragma once
// The command ids of the program: the menu items of menu 100 and the accelerators (ACCL), the
// window and help commands, and the internal commands the program sends to the frame itself.
// The values are those the menu resource and the accelerator table carry.

namespace shelfmap::command {

// File
inline constexpr int MergeCatalog = 101;
inline constexpr int NewCatalog = 102;
inline constexpr int OpenCatalog = 103;
inline constexpr int SaveCatalog = 104;
inline constexpr int SaveCatalogAs = 105;
inline constexpr int Exit = 106;
inline constexpr int Print = 107;
inline constexpr int PrinterSetup = 109;
// Edit
inline constexpr int Copy = 108;
// View
inline constexpr int VolumeContents = 121;
inline constexpr int Statistics = 122;
inline constexpr int MergeFileCorrelation = 123;
inline constexpr int ArchiveInternals = 163;
// Maintain
inline constexpr int AddDisk = 141;
inline constexpr int DeleteDisk = 142;
inline constexpr int UpdateDisk = 143;
inline constexpr int ProcessFile = 144;
inline constexpr int RenumberDisk = 145;
inline constexpr int ModifyComment = 185;
// Search
inline constexpr int SimpleSearch = 161;
inline constexpr int ComplexSearch = 162;
// Options: catalog sort order
inline constexpr int CatalogByNumber = 171;
inline constexpr int CatalogByFreeSpace = 172;
inline constexpr int CatalogByLabel = 173;
inline constexpr int CatalogByCatalogued = 174;
// Options: catalog display style
inline constexpr int StyleDiskData = 183;
inline constexpr int StyleDiskComments = 184;
// Options: disk sort order
inline constexpr int DiskByName = 191;
inline constexpr int DiskBySize = 192;
inline constexpr int DiskByDate = 193;
inline constexpr int DiskByExtension = 194;
inline constexpr int DiskByDirectory = 186;
// Options: search sort order
inline constexpr int SearchByName = 195;
inline constexpr int SearchBySize = 196;
inline constexpr int SearchByExtension = 188;
inline constexpr int SearchByDate = 197;
inline constexpr int SearchByVolumeNumber = 199;
inline constexpr int SearchByVolumeLabel = 198;
inline constexpr int SearchByDirectory = 187;
// Options: real names and sizes, or the DOS names
inline constexpr int LongNames = 189;
// Help
inline constexpr int About = 182;
inline constexpr int HelpIndex = 951;
inline constexpr int HelpKeyboard = 952;
inline constexpr int HelpCommands = 953;
inline constexpr int HelpProcedures = 954;
inline constexpr int HelpUsingHelp = 955;
// Window
inline constexpr int MinimizeAll = 901;
inline constexpr int RestoreAll = 902;
inline constexpr int CloseAllButCatalog = 903;
inline constexpr int TileOnTop = 904;
inline constexpr int CloseSearchWindows = 905;
inline constexpr int CloseDiskWindows = 906;
inline constexpr int ArrangeIcons = 24335;
inline constexpr int Tile = 24336;
inline constexpr int Cascade = 24337;
// Internal commands
inline constexpr int CatalogRefresh = 777;
inline constexpr int DiskRefresh = 778;
inline constexpr int SearchRefresh = 779;

} // namespace shelfmap::command
