#pragma once
// Delete, Renumber and Modify Comment of a catalogued volume, apart from their dialogs: what each
// does to the catalog, and the texts of their questions. The window and the command-line tool
// both go through these, so the two never disagree. Every change marks the catalog modified: a
// renumbered volume or a new comment is a change to be saved like any other.

#include <cstdint>
#include <string>

namespace shelfmap {

class Catalog;
struct VolumeRecord;

inline constexpr size_t kCommentMax = 30;
inline constexpr uint16_t kRenumberMax = 9999; // the renumber field takes four digits

// Removes the volume, its files and archive members and its comment; the next volume number is
// worked out again. False when there is no such volume.
bool DeleteCatalogVolume(Catalog& catalog, uint16_t number);

enum class RenumberResult { Renumbered, NoSuchVolume, NumberInUse, NumberOutOfRange };
// Gives the volume and all its records the new number (1 to kRenumberMax, not in use, its own
// number included). Ids, the comment and the order of records stay.
RenumberResult RenumberCatalogVolume(Catalog& catalog, uint16_t from, uint16_t to);

// Sets the volume's comment: an empty text removes a comment (and gives a volume without one an
// empty comment); more than kCommentMax characters (not bytes: "Küste" is five) or a NUL are
// refused (false). The comment record holds what fits its 30 bytes; a longer text is kept in full
// beside it (RecordExtensions::RealComment).
bool SetVolumeComment(Catalog& catalog, VolumeRecord& volume, const std::string& text);

// The label in these texts is the one shown (VolumeLabel: as typed with long names).
// "    12\r\nLABEL": the question of Delete Disk (the number left-aligned in six).
std::string DeleteQuestionText(const Catalog& catalog, const VolumeRecord& volume);
// "Renumber Disk 12 - LABEL - As Disk Number ....".
std::string RenumberPrompt(const Catalog& catalog, const VolumeRecord& volume);
// "Disk Comment for 12 - LABEL".
std::string CommentPrompt(const Catalog& catalog, const VolumeRecord& volume);

} // namespace shelfmap
