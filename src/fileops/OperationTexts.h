#pragma once
// String-table numbers of the texts the file operations show (common/Texts.h loads them).

namespace shelfmap {

constexpr int kCatalogLabelText = 1724;    // "Label in Catalog = "
constexpr int kDiskLabelText = 1725;       // "Label on Disk    = "
constexpr int kWrongDiskCaption = 1726;    // "Wrong Disk Inserted"
constexpr int kConfirmDeleteCaption = 1727;
constexpr int kRenamePrompt = 1728;        // "Rename file as .."
constexpr int kInvalidNewNameText = 1729;  // "Invalid New Filename :- "
constexpr int kFileRenamedText = 1730;
constexpr int kSameFileText = 1731;        // "To and From are the same file!"
constexpr int kCopyingTitle = 1732;        // "Copying Data ..."
constexpr int kCopyFailedText = 1733;      // "Copy Failed (Disk Write Protected or Full?)"
constexpr int kMoveDeleteFailedText = 1734; // "Copy Complete, but delete of original failed"
constexpr int kFileExistsCaption = 1735;   // "File Already Exists"
constexpr int kProgramNameCaption = 1736;  // "Shelfmap"
constexpr int kUnsafeRecordText = 1737;    // a record name no file can bear
constexpr int kOverwriteText = 1702;       // "Overwrite existing "
constexpr int kNoAssociationText = 1738;   // "No Association for this type of file"
constexpr int kNoUserCommandText = 1739;   // "Cannot Determine User Command from INI file"
constexpr int kFilePrintTitle = 1740;      // "Shelfmap FilePrint"
constexpr int kFilePrintStatus = 1741;     // "Printing File..."
constexpr int kNothingExtractedText = 1742; // "The extractor left no file at " and the path
constexpr int kOptionLikeMemberText = 1743; // a member named like an option
constexpr int kStartFailureTexts = 100;    // 100 + WinExec's code: "File not found", ...

} // namespace shelfmap
