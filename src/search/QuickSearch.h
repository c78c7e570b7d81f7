#pragma once
// What the quick search field of the desktop searches for, from the text typed into it. The
// text is either a part of a name or a pattern:
// - Text holding none of `*`, `?` and `[` is a part of a name. With long names it finds every
//   name that contains it, in any case, by the rule of search/NamePattern.h: the pattern is
//   `*text*` with every character the pattern rule reads specially taken literally (a `\` typed
//   is a `\` of the name). Without long names the DOS rule of the Simple Search decides, which
//   knows no "contains": the text finds the names that begin with it. "foo" becomes `FOO*.*`,
//   "foo.t" becomes `FOO.T*`, and "foo." becomes `FOO.*` (the name FOO with any extension); as
//   in every DOS pattern, a star stands for one character at least.
// - Text with one of them is a pattern, exactly as the Simple Search dialog takes it.
// Nothing else is asked: no size or date bounds, and names only, never paths.

#include "search/SearchCriteria.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shelfmap {

// Whether the text is a pattern rather than a part of a name.
bool IsQuickSearchPattern(std::string_view text);

// The text with a `\` before every character the long-name pattern rule reads specially
// (`*`, `?`, `[`, `]` and `\` itself), so that the rule takes each literally.
std::string EscapeNamePatternText(std::string_view text);

// The criteria of the text typed, under the long-name rule or the DOS one. Empty text gives
// criteria without a pattern, which the field never searches with.
SearchCriteria QuickSearchCriteria(std::string_view text, bool longNames);

// The title of the window that shows what the field found: "QUICK: " and the text as typed, and
// when the window shows fewer rows than were found, how many of how many: "QUICK: foo (3000 of
// 45693)". The window's display limit warns so, in place of a box in the middle of the typing.
std::string QuickSearchTitle(std::string_view text, int64_t found, size_t shown);

} // namespace shelfmap
