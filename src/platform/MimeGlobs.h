#pragma once
// The MIME type of a file extension, from the shared MIME database's glob files: "globs2" (or,
// where a mime folder has none, the older "globs") in $XDG_DATA_HOME/mime and each of
// $XDG_DATA_DIRS/mime. Only the simple globs "*.ext" (no wildcard after the dot) are looked at:
// an extension is all the program knows of a name.

#include <string>

namespace shelfmap {

// The MIME type of a file named "x.<extension>" ("TXT" gives "text/plain"); empty when no glob
// matches. Globs match without regard to case, except those flagged "cs", which match only in
// their own case; when no glob matches that way, the case-sensitive ones are tried without
// regard to case too, because the catalog records DOS names in capitals whatever the case of the
// file's kind. Of the matching globs the highest weight wins, then the longest pattern, then a
// case-sensitive glob matching in its own case (the database often has "*.c" both ways), then the
// glob found first (in the most important folder). "__NOGLOBS__" in a folder hides the globs
// of that type in the folders after it.
std::string MimeTypeOfExtension(const std::string& extension);

} // namespace shelfmap
