#pragma once

namespace shelfmap::launcher {

// The launcher reports failures as DOS error codes (2 file not found, 3 path not found, 5 access
// denied, ...), the way its users have always seen them. This maps a Linux errno onto that code.
// It is not the drive layer's mapping (platform/DosErrors.h): the launcher speaks as the program
// loader does, which tells a write-protected disk (19), a sharing violation (32) and a full disk
// (39) apart where the drive layer answers "access denied". Its own namespace keeps the two apart
// in a program that links both.
int DosErrorFromErrno(int err);

} // namespace shelfmap::launcher
