#pragma once
#include <string>

namespace shelfmap {

// The directory for the temporary program: $TMPDIR when it names a directory, else /tmp.
std::string TempDirectory();

// Creates a new, empty file "INSxxxxxx" in TempDirectory() with mkstemp (an unpredictable name
// that nobody else can have created first) and makes it readable, writable and executable for
// the user only (0700). Returns its path, or an empty string with dosError set.
std::string CreateTempProgram(int& dosError);

} // namespace shelfmap
