#pragma once
// Print of a file: its bytes as text through the printer service, 1024 bytes at a time. A carriage
// return followed by a line feed in the same block ends the line; every other byte is printed as
// one character (a lone line feed, a tab, a form feed too), so long lines wrap where the printer
// service wraps. The progress is reported after every byte, in 64 bits so that files of any size
// show right; a cancel takes effect after the block at hand.

#include <string>

namespace shelfmap {

inline constexpr size_t kPrintBlock = 1024;

// Prints the file (a Linux path); false, and nothing printed, when it cannot be opened.
bool PrintFile(const std::string& linuxPath);

} // namespace shelfmap
