#pragma once
// The rule for a volume label the user types (the Unlabelled Disk dialog, and `shelfmap add
// --label`): at most 11 characters, not empty, none of & * + , . / : ; < = > ? [ \ ] |, and no
// control character. Spaces and lower-case letters are legal.

#include <string_view>

namespace shelfmap {

constexpr size_t kLabelTextMax = 11;

bool IsLegalLabelText(std::string_view text);

// True when the text holds a control character: C0 (bytes 0 to 31), DEL (127) or C1 (U+0080 to
// U+009F). A byte 0x80 to 0x9F that is not part of a UTF-8 character counts too: a terminal of
// an 8-bit character set reads it as a C1 control. A label is written into listings and onto
// terminals, where such a character would break a line or start an escape sequence.
bool HoldsControlCharacter(std::string_view text);

} // namespace shelfmap
