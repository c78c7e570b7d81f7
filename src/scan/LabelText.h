#pragma once
// The rule for a volume label the user types (the Unlabelled Disk dialog, and `shelfmap add
// --label`): at most 11 characters, not empty, none of & * + , . / : ; < = > ? [ \ ] |.
// Spaces and lower-case letters are legal.

#include <string_view>

namespace shelfmap {

constexpr size_t kLabelTextMax = 11;

bool IsLegalLabelText(std::string_view text);

} // namespace shelfmap
