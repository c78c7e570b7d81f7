#pragma once
// String-table numbers of the texts the search checks show (common/Texts.h loads them).

namespace shelfmap {

constexpr int kInvalidSearchArgumentCaption = 300; // "Invalid Search Argument"
constexpr int kSearchArgumentRequiredText = 301;   // "At least one search argument is required"
constexpr int kIllogicalDatesText = 302;           // "Invalid or Illogical dates"
constexpr int kIllogicalSizesText = 303;           // "Illogical Sizes"

} // namespace shelfmap
