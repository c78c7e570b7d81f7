#pragma once
// Member names as UTF-8 text. An archive stores a member's name as bytes and, but for ZIP's flag
// bit 11 (the name is UTF-8), says nothing of their character set. The DOS archivers (PKZIP, ARC,
// ARJ, LHA, PAK) wrote the names in the machine's DOS code page, which for the archives this
// program meets is code page 437, the IBM PC's own; archivers on Linux write the bytes of the
// file system's names, which are UTF-8. A name of bytes 0x80 and above that is well-formed UTF-8
// is next to never a DOS name (its bytes would have to spell rare letter pairs such as "├╝"),
// so the rule is:
//
// - a name the archive states to be UTF-8 is kept as it is;
// - any other name that is well-formed UTF-8 (plain ASCII included) is kept as it is;
// - any other name is read as code page 437 and converted to UTF-8 (0x81 "ü", 0x9A "Ü", 0xE1 "ß").
//
// Bytes below 0x80 are ASCII in code page 437 as everywhere else.

#include "common/Utf8Text.h"

#include <cstddef>

#include <string>
#include <string_view>

namespace shelfmap {

// Whether text is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsWellFormedUtf8(std::string_view text);

// Each byte of text read as a code page 437 character, written as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// A member name as UTF-8 by the rule above. statedUtf8: the archive says the name is UTF-8.
std::string MemberNameAsUtf8(std::string_view name, bool statedUtf8);

} // namespace shelfmap
