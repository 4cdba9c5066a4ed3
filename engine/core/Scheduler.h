#pragma once
// Pending timed sequences and scheduled calls of one scene.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Fwd.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace aula {

// Places a sequence's state (with its shared count) in its scene's pool, next to its frame.
template <class T>
struct SequencePoolAllocator {
    using value_type = T;
    BlockPool* pool;
    explicit SequencePoolAllocator(BlockPool* p) : pool(p) {}
    template <class U>
    SequencePoolAllocator(const SequencePoolAllocator<U>& o) : pool(o.pool) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::New(n * sizeof(T), pool, BlockKindOf())); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Delete(p, n * sizeof(T), BlockKindOf()); }
    template <class U>
    bool operator==(const SequencePoolAllocator<U>& o) const { return pool == o.pool; }
    static constexpr BlockPool::Kind BlockKindOf() { return {2, 0, 0, alignof(T) < 16 ? 16 : alignof(T)}; }
};

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(SequenceScheduler&& o) noexcept;
    ~SequenceScheduler();

    // A running state for the sequence of this coroutine frame: from this scene's pool when the
    // frame is, so that the two lie together; else from the heap, as the frame.
    std::shared_ptr<SequenceState> NewState(const void* frame);
    // The pool of this scene's sequences, made at its first use.
    BlockPool& Pool() {
        if (!pool_) pool_ = BlockPool::MakeShared();
        return *pool_;
    }
    const BlockPool* pool() const { return pool_; }

    // Runs the sequence up to its first wait and queues it. The caller checks the owner is active.
    void Start(const std::shared_ptr<SequenceState>& s, const Time& time);
    // Resumes every sequence whose wait is over: next-frame waits, then game-time, then real-time.
    void ResumeDue(const Time& time);
    static void Stop(SequenceState& s);
    size_t PendingCount() const { return nextFrame_.size() + game_.size() + real_.size(); }

private:
    // A queued wait. The state is kept alive by its own `pending` hold while it is queued; the
    // coroutine frame's address rides along so that it can be fetched ahead without the state.
    struct Entry {
        double deadline;
        uint64_t order;  // of queuing: ties of deadline resume in this order
        SequenceState* state;
        void* frame;
    };

    // Pending waits by deadline: a ring of buckets of 1 / kBucketsPerSecond each, indexed by deadline,
    // covering kRing buckets from the earliest not yet due; later waits wait in a heap until the
    // ring reaches them. A frame touches only the buckets that are due, so a wait costs the same
    // however many others are pending.
    class WaitQueue {
    public:
        static constexpr double kBucketsPerSecond = 128;
        static constexpr uint64_t kRing = 1024;  // 8 s
        // New waits are only gathered here; the next TakeDue files them into their buckets all
        // at once, where their scattered writes overlap instead of waiting one by one between
        // resumes.
        void Push(const Entry& e) { incoming_.Append(e); }
        // Moves every entry due by `now` to the end of out, in order of deadline, then of queuing.
        void TakeDue(double now, std::vector<Entry>& out);
        size_t size() const { return incoming_.size + ringCount_ + far_.size(); }
        template <class F>
        void ForEach(F f) const {
            for (const Bucket& b : ring_)
                for (uint32_t i = 0; i < b.size; ++i) f(b.data[i]);
            for (const Far& e : far_) f(e.entry);
            for (uint32_t i = 0; i < incoming_.size; ++i) f(incoming_.data[i]);
        }

    private:
        struct Far {
            int64_t key;
            Entry entry;
            bool operator>(const Far& o) const { return key > o.key; }
        };
        // A bucket: its entries in no particular order.
        struct Bucket {
            std::unique_ptr<Entry[]> data;
            uint32_t size = 0, capacity = 0;
            void Append(const Entry& e) {
                if (size == capacity) [[unlikely]] Grow();
                data[size++] = e;
            }
            void Grow();
        };
        // The bucket of a deadline (floor of deadline × kBucketsPerSecond); an endless or NaN wait
        // gets the largest key, which is never due.
        static int64_t KeyOf(double deadline) {
            const double k = deadline * kBucketsPerSecond;
            if (k >= 0 && k < 9e18) [[likely]] return static_cast<int64_t>(k);
            return KeyOfOutside(k);
        }
        static int64_t KeyOfOutside(double k);
        void File(const Entry& e) {
            // A deadline already past goes into the earliest bucket, which the next frame takes:
            // the ring never runs ahead of the present.
            const int64_t key = std::max(KeyOf(e.deadline), cursor_);
            if (static_cast<uint64_t>(key) - static_cast<uint64_t>(cursor_) < kRing) [[likely]] {
                ring_[static_cast<uint64_t>(key) % kRing].Append(e);
                ++ringCount_;
            } else {
                far_.push_back({key, e});
                std::push_heap(far_.begin(), far_.end(), std::greater<>());
            }
        }
        void FileIncoming();
        void PullNear();
        void SortRange(std::vector<Entry>& out, size_t first);
        void AppendSorted(const Entry* src, size_t n, std::vector<Entry>& out);
        std::vector<Bucket> ring_;              // kRing buckets, made at the first push
        // Key of the earliest bucket not yet wholly due; never ahead of the present.
        int64_t cursor_ = std::numeric_limits<int64_t>::min();
        size_t ringCount_ = 0;
        std::vector<Far> far_;                  // min-heap by key: keys from cursor_ + kRing on
        Bucket incoming_;                       // pushed since the last TakeDue
        std::vector<Entry> spread_;             // sorting buffers, kept from frame to frame
        std::vector<uint32_t> slots_;
    };

    void Resume(SequenceState* s, const Time& time);
    void Queue(SequenceState* s, const Time& time);
    bool BeganThisFrame(const Entry& e, const Time& time) const {
        return queuedFrame_ == time.frameCount && e.order >= firstOrderOfFrame_;
    }
    static void FetchAhead(const Entry& e);
    void Drain(WaitQueue& queue, double now, const Time& time);
    void Clear();

    std::vector<Entry> nextFrame_;
    std::vector<Entry> due_;  // kept from frame to frame for its capacity
    WaitQueue game_, real_;
    uint64_t order_ = 0;
    // Orders are given in rising order, so the waits begun in the current frame are exactly those
    // whose order is at least the first one given in it.
    int64_t queuedFrame_ = -1;
    uint64_t firstOrderOfFrame_ = 0;
    BlockPool* pool_ = nullptr;  // shared: frames and states may outlive the scene
};

class CallScheduler {
public:
    void Schedule(Behaviour& owner, std::string method, double due, float rate, int64_t frame);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, const std::string& method);
    bool IsScheduled(const Behaviour& owner, const std::string& method) const;
    // Runs the calls that are due, in order of due time, then of scheduling.
    void RunDue(const Time& time);

private:
    struct Call {
        Behaviour* owner;
        std::weak_ptr<char> alive;
        std::string method;
        double due;
        float rate;
        int64_t frame;
        uint64_t order;
        bool cancelled = false;
    };
    Call* FindByOrder(uint64_t order);
    std::vector<Call> calls_;  // in order of scheduling
    uint64_t order_ = 0;
};

}  // namespace aula
