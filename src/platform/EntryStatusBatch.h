#pragma once
// The status of many entries of one open directory, asked for at once.
//
// Listing a directory with sizes and dates costs one statx per entry (Linux has no call that
// returns them for a whole directory), and that call, not reading the names, is what a listing
// spends its time on. A large batch is therefore shared between helper threads (one per further
// processor, at most three, started once and kept) and the caller, which may first do other work
// of its own (giving the entries their DOS names) while the helpers are already asking. A small
// batch, or one asked for while another batch has the helpers, is done by the caller alone. The
// results are the same either way.

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace shelfmap {

struct EntryStatus {
    int error; // a DOS error code; 0 when status holds the entry's status
    struct statx status;
};

class EntryStatusBatch {
public:
    EntryStatusBatch() = default;
    EntryStatusBatch(const EntryStatusBatch&) = delete; // the helpers hold on to this object
    EntryStatusBatch& operator=(const EntryStatusBatch&) = delete;
    ~EntryStatusBatch();

    // Starts asking the status of each name (relative to dirFd, links not followed). The names
    // must stay valid until Finish. A batch still running is finished first.
    void Start(int dirFd, std::vector<const char*> names);
    // Joins in, waits for the helpers, and gives the statuses, one per name in the same order.
    const EntryStatus* Finish();

private:
    void AskSome();

    int dirFd_ = -1;
    std::vector<const char*> names_;
    // Reused from batch to batch and from find to find (see Spares): fresh memory for every
    // directory would cost more in page faults than the listing itself.
    std::unique_ptr<EntryStatus[]> statuses_;
    size_t capacity_ = 0;
    std::atomic<size_t> next_{0};
    std::function<void()> work_; // what the helpers run: AskSome of this batch
    bool shared_ = false;
};

} // namespace shelfmap
