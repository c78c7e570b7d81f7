#include "platform/EntryStatusBatch.h"

#include "platform/DosPath.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>

namespace shelfmap {

namespace {

// Below this many names handing work to the helpers costs more than it saves.
constexpr size_t kSharedBatch = 256;
// Names taken at a time by whoever asks next: small enough that the participants finish together.
constexpr size_t kSlice = 32;
constexpr unsigned kMostHelpers = 3;

// Threads kept for the life of the program: starting a thread per batch would cost about as much
// as the statx calls it saves on a small machine.
class StatusHelpers {
public:
    using Work = std::function<void()>;

    static StatusHelpers& Instance() {
        static StatusHelpers helpers;
        return helpers;
    }

    // Hands work to every helper and returns at once; End waits until they have all left it.
    // False when there are no helpers or another batch has them.
    bool Begin(const Work* work) {
        std::lock_guard lock(mutex_);
        if (threads_.empty() || work_ != nullptr) return false;
        work_ = work;
        pending_ = static_cast<unsigned>(threads_.size());
        ++generation_;
        wake_.notify_all();
        return true;
    }

    void End() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        work_ = nullptr;
    }

private:
    StatusHelpers() {
        const unsigned processors = std::thread::hardware_concurrency();
        const unsigned wanted = processors <= 1 ? 0 : std::min(processors - 1, kMostHelpers);
        for (unsigned i = 0; i < wanted; ++i) {
            try {
                threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
            } catch (const std::system_error&) {
                break; // fewer helpers, or none: the caller does the rest
            }
        }
    }

    void Run(const std::stop_token& stop) {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!wake_.wait(lock, stop, [&] { return generation_ != seen; })) return;
            seen = generation_;
            const Work* work = work_;
            lock.unlock();
            (*work)();
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    const Work* work_ = nullptr; // set from Begin to End
    uint64_t generation_ = 0;
    unsigned pending_ = 0;
    // Last, so the threads are stopped and joined before what they wait on goes away.
    std::vector<std::jthread> threads_;
};

// Status buffers of finished finds, for the next ones on this thread. A walk holds one find per
// directory level open, so a few are kept, holding at most this many entries (about 4 MB) in all.
struct SpareBuffer {
    std::unique_ptr<EntryStatus[]> buffer;
    size_t capacity = 0;
};
constexpr size_t kMostSpares = 4;
constexpr size_t kMostSpareEntries = 16384;

std::vector<SpareBuffer>& Spares() {
    thread_local std::vector<SpareBuffer> spares;
    return spares;
}

} // namespace

EntryStatusBatch::~EntryStatusBatch() {
    Finish();
    auto& spares = Spares();
    size_t held = capacity_;
    for (const SpareBuffer& spare : spares)
        held += spare.capacity;
    if (capacity_ > 0 && held <= kMostSpareEntries && spares.size() < kMostSpares) {
        spares.push_back({std::move(statuses_), capacity_});
    }
}

void EntryStatusBatch::Start(int dirFd, std::vector<const char*> names) {
    Finish();
    dirFd_ = dirFd;
    names_ = std::move(names);
    if (capacity_ < names_.size()) {
        auto& spares = Spares();
        if (!spares.empty() && spares.back().capacity >= names_.size()) {
            statuses_ = std::move(spares.back().buffer);
            capacity_ = spares.back().capacity;
            spares.pop_back();
        } else {
            // Left uninitialised: every element is written by the ask for its name.
            statuses_.reset(new EntryStatus[names_.size()]);
            capacity_ = names_.size();
        }
    }
    next_.store(0, std::memory_order_relaxed);
    if (names_.size() < kSharedBatch) return;
    // Begin publishes everything written above to the helpers through its lock.
    if (!work_) work_ = [this] { AskSome(); };
    shared_ = StatusHelpers::Instance().Begin(&work_);
}

const EntryStatus* EntryStatusBatch::Finish() {
    AskSome();
    if (shared_) {
        StatusHelpers::Instance().End();
        shared_ = false;
    }
    return statuses_.get();
}

void EntryStatusBatch::AskSome() {
    const size_t count = names_.size();
    for (;;) {
        const size_t from = next_.fetch_add(kSlice, std::memory_order_relaxed);
        if (from >= count) return;
        for (size_t i = from; i < std::min(from + kSlice, count); ++i) {
            statuses_[i].error = StatusAt(dirFd_, names_[i], statuses_[i].status);
        }
    }
}

} // namespace shelfmap
