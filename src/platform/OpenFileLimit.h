#pragma once
// The process's limit of open descriptors, raised at program start.

namespace shelfmap {

// Raises the soft limit of open descriptors (RLIMIT_NOFILE) to the hard limit. The soft limit
// is often 1024 while the hard one is far higher; a scan of a deep tree, a large listing and the
// program's own files then never run short. Nothing happens when it cannot be raised.
void RaiseOpenFileLimit();

} // namespace shelfmap
