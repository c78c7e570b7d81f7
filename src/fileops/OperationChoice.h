#pragma once
// Which operations the file operation dialog offers for a catalogued file, apart from the dialog:
// the conditions the file meets (an archive, a member of one, a kind the desktop opens, a kind
// Run may start, or none of these) and the first rule of the enabling table that applies. An
// archive never gets Run or Process; a member is reached through its archive (extracted first).

#include <array>
#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

// The dialog's operation buttons.
namespace operation {
inline constexpr int Delete = 201;
inline constexpr int Rename = 202;
inline constexpr int Copy = 203;
inline constexpr int Move = 204;
inline constexpr int Run = 205;
inline constexpr int Process = 206;
inline constexpr int Extract = 207;
inline constexpr int Explode = 208;
inline constexpr int FirstUser = 209; // user commands 1 to 7: 209 to 215
inline constexpr int LastUser = 215;
inline constexpr int Print = 216;
} // namespace operation

// The conditions, as bits.
enum FileCondition : unsigned {
    kArchiveFile = 1,
    kArchiveMember = 2,
    kAssociated = 4,
    kExecutable = 8,
    kOrdinary = 16,
};

struct OperationChoice {
    unsigned conditions = 0;
    bool extractFirst = false; // a member: the X operations extract it into the target first
    // Enabled state of the buttons Delete (201) to Explode (208), index id - 201. Print and the
    // user commands are not part of the choice.
    std::array<bool, 8> enabled{};
    std::string runCaption = "&Run";
    std::string processCaption = "&Process";
    std::string printCaption = "Prin&t";

    bool Enabled(int id) const { return id >= 201 && id <= 208 && enabled[size_t(id - 201)]; }
};

// The choice for a record. association is the WIN.INI association of its extension ("*" for
// none); programs the list of extensions Run may start, as WIN.INI gives it (compared in upper
// case: an extension counts when it occurs anywhere in the list, so "OM" counts against "COM").
OperationChoice ChooseOperations(const FileRecord& record, const std::string& association,
                                 const std::string& programs);

// The extension the file's kind is told by: the DOS name's with Long Names off; with it on the
// real name's, behind its last dot ("Report Final.docx" gives "docx", not the alias's "DOC").
std::string OperationExtension(const Catalog& catalog, const FileRecord& record);

// The choice from the names the catalog shows: with Long Names off ChooseOperations above; with it
// on the extension is OperationExtension's, and it counts as a program's when it is one of the
// list's words, in any case ("sh" against "COM EXE SH"; a "c" is no "COM").
OperationChoice ChooseOperations(const Catalog& catalog, const FileRecord& record,
                                 const std::string& association, const std::string& programs);

// A user button's caption: the INI caption, with "X" in front for a member.
std::string UserButtonText(const std::string& caption, bool extractFirst);

} // namespace shelfmap
