#pragma once

namespace shelfmap {

// The launcher reports failures as DOS error codes (2 file not found, 3 path not found, 5 access
// denied, ...), the way its users have always seen them. This maps a Linux errno onto that code.
int DosErrorFromErrno(int err);

} // namespace shelfmap
