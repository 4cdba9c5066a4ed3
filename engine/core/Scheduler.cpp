#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace aula {

// ---- sequence memory -------------------------------------------------------------------------

namespace {
constexpr BlockPool::Kind kFrameBlock{2, 0, 0, alignof(std::max_align_t)};
}  // namespace

void* sequence_memory::Plain(std::size_t size) { return BlockPool::New(size, nullptr, kFrameBlock); }

void* sequence_memory::ForOwner(const Behaviour& owner, std::size_t size) {
    if (!owner.attached()) return Plain(size);
    return BlockPool::New(size, &owner.scene().sequences().Pool(), kFrameBlock);
}

void sequence_memory::Free(void* frame, std::size_t size) noexcept { BlockPool::Delete(frame, size, kFrameBlock); }

// ---- timed sequences -------------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
    Clear();
    if (pool_) pool_->Release();
}

std::shared_ptr<SequenceState> SequenceScheduler::NewState(const void* frame) {
    if (!frame || !pool_ || BlockPool::PoolOf(frame) != pool_)
        return std::make_shared<SequenceState>();
    return std::allocate_shared<SequenceState>(SequencePoolAllocator<SequenceState>(pool_));
}

void SequenceScheduler::Stop(SequenceState& s) {
    if (s.stopped || s.done) return;
    s.stopped = true;
    // A sequence that stops itself is destroyed once it has suspended.
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
}

void SequenceScheduler::Start(const std::shared_ptr<SequenceState>& s, const Time& time) {
    s->pending = s;
    Resume(s.get(), time);
}

// The state is held by its `pending` hold until it ends or is found stopped; letting go of that
// hold is the last thing done with it, since it may be the last reference.
void SequenceScheduler::Resume(SequenceState* s, const Time& time) {
    if (s->stopped || s->done || !s->handle) {
        s->pending.reset();
        return;
    }
    s->running = true;
    s->handle.resume();
    s->running = false;
    auto& promise = s->handle.promise();
    if (promise.error) [[unlikely]] {
        auto error = promise.error;
        promise.error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            s->owner->scene().ReportError(*s->owner, "sequence", e.what());
        }
        s->done = true;
    }
    if (s->handle.done()) s->done = true;
    if (s->done || s->stopped) {
        s->handle.destroy();
        s->handle = {};
        s->pending.reset();
        return;
    }
    Queue(s, time);
}

void SequenceScheduler::Queue(SequenceState* s, const Time& time) {
    auto& promise = s->handle.promise();
    const Wait w = promise.wait;
    promise.wait = {};
    if (queuedFrame_ != time.frameCount) {
        queuedFrame_ = time.frameCount;
        firstOrderOfFrame_ = order_;
    }
    switch (w.kind) {
        case WaitKind::GameSeconds:
            game_.Push({time.time + w.seconds, order_++, s, s->handle.address()});
            break;
        case WaitKind::RealSeconds:
            real_.Push({time.unscaledTime + w.seconds, order_++, s, s->handle.address()});
            break;
        default:
            nextFrame_.push_back({0, order_++, s, s->handle.address()});
            break;
    }
}

// A resume reads the state and its coroutine frame: the state's line (or both, when it lies across
// two) and the frame's first two lines, where a small frame keeps its promise and the point it
// resumes at.
inline void SequenceScheduler::FetchAhead(const Entry& e) {
    const auto* state = reinterpret_cast<const char*>(e.state);
    const auto* frame = static_cast<const char*>(e.frame);
    __builtin_prefetch(state);
    __builtin_prefetch(state + sizeof(SequenceState) - 1);
    __builtin_prefetch(frame);
    __builtin_prefetch(frame + 64);
}

void SequenceScheduler::Drain(WaitQueue& queue, double now, const Time& time) {
    if (queue.size() == 0) return;
    std::vector<Entry> due = std::move(due_);  // keeps its capacity from frame to frame
    due.clear();
    queue.TakeDue(now, due);
    const size_t n = due.size();
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < n && i < kAhead; ++i) {
        FetchAhead(due[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        // Sequences lie apart in memory: fetch the states and frames of those a few places ahead.
        if (i + kAhead < n) {
            FetchAhead(due[i + kAhead]);
        }
        const Entry& e = due[i];
        if (BeganThisFrame(e, time)) {
            queue.Push(e);  // began this frame: resumes on a later one
            continue;
        }
        Resume(e.state, time);
    }
    due.clear();
    due_ = std::move(due);
}

void SequenceScheduler::ResumeDue(const Time& time) {
    if (!nextFrame_.empty()) {
        std::vector<Entry> now;
        now.swap(nextFrame_);
        for (const Entry& e : now) {
            if (BeganThisFrame(e, time)) nextFrame_.push_back(e);
            else Resume(e.state, time);
        }
        // Hand the list's capacity back if nothing was queued meanwhile.
        if (nextFrame_.empty()) {
            now.clear();
            nextFrame_.swap(now);
        }
    }
    Drain(game_, time.time, time);
    Drain(real_, time.unscaledTime, time);
}

// Lets go of every pending sequence; the holds are dropped only once the queues are empty, since
// dropping one may destroy a sequence and run its frame's destructors.
void SequenceScheduler::Clear() {
    std::vector<std::shared_ptr<SequenceState>> holds;
    auto take = [&](const Entry& e) { holds.push_back(std::move(e.state->pending)); };
    for (const Entry& e : nextFrame_) take(e);
    game_.ForEach(take);
    real_.ForEach(take);
    nextFrame_.clear();
    game_ = WaitQueue();
    real_ = WaitQueue();
}

SequenceScheduler& SequenceScheduler::operator=(SequenceScheduler&& o) noexcept {
    if (this == &o) return *this;
    Clear();
    if (pool_) pool_->Release();
    pool_ = std::exchange(o.pool_, nullptr);
    nextFrame_ = std::exchange(o.nextFrame_, {});
    game_ = std::exchange(o.game_, {});
    real_ = std::exchange(o.real_, {});
    order_ = o.order_;
    queuedFrame_ = o.queuedFrame_;
    firstOrderOfFrame_ = o.firstOrderOfFrame_;
    return *this;
}

// ---- pending waits by deadline ---------------------------------------------------------------

int64_t SequenceScheduler::WaitQueue::KeyOfOutside(double k) {
    if (!(k < 9e18)) return std::numeric_limits<int64_t>::max();
    if (k < -9e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::floor(k));
}

void SequenceScheduler::WaitQueue::Bucket::Grow() {
    const uint32_t more = std::max<uint32_t>(8, capacity * 2);
    auto bigger = std::make_unique_for_overwrite<Entry[]>(more);
    std::copy(data.get(), data.get() + size, bigger.get());
    data = std::move(bigger);
    capacity = more;
}

void SequenceScheduler::WaitQueue::FileIncoming() {
    if (ring_.empty()) ring_.resize(kRing);
    for (uint32_t i = 0; i < incoming_.size; ++i) File(incoming_.data[i]);
    incoming_.size = 0;
}

// Moves the waits of the heap that the ring now reaches into it.
void SequenceScheduler::WaitQueue::PullNear() {
    while (!far_.empty() && static_cast<uint64_t>(far_.front().key) - static_cast<uint64_t>(cursor_) < kRing) {
        ring_[static_cast<uint64_t>(far_.front().key) % kRing].Append(far_.front().entry);
        ++ringCount_;
        std::pop_heap(far_.begin(), far_.end(), std::greater<>());
        far_.pop_back();
    }
}

void SequenceScheduler::WaitQueue::TakeDue(double now, std::vector<Entry>& out) {
    const double limit = now + 1e-9;
    const int64_t last = KeyOf(limit);
    FileIncoming();
    for (;;) {
        if (ringCount_ == 0) {
            // Nothing near: go on to the heap's earliest wait if it is due, else up to the present.
            if (far_.empty() || far_.front().key > last) {
                if (cursor_ < last) {
                    cursor_ = last;
                    PullNear();
                }
                return;
            }
            cursor_ = far_.front().key;
            PullNear();
        }
        if (cursor_ > last) return;
        Bucket& bucket = ring_[static_cast<uint64_t>(cursor_) % kRing];
        const size_t first = out.size();
        if (cursor_ < last) {
            AppendSorted(bucket.data.get(), bucket.size, out);
            bucket.size = 0;
        } else {
            // The last bucket may be due only in part.
            uint32_t kept = 0;
            for (uint32_t i = 0; i < bucket.size; ++i) {
                const Entry& e = bucket.data[i];
                if (e.deadline <= limit) out.push_back(e);
                else bucket.data[kept++] = e;
            }
            bucket.size = kept;
            SortRange(out, first);
        }
        ringCount_ -= out.size() - first;
        if (cursor_ == last) return;
        ++cursor_;
        PullNear();
    }
}

namespace {

// Puts src[0..n) into spread, in order of deadline, then order of queuing, for n > 16. A bucket's
// deadlines spread over its width, so they are spread into as many slots as there are entries and
// each slot (a handful of entries) is sorted on its own: time per entry stays flat however many
// share the bucket. False, with spread untouched, when the deadlines do not spread (all alike, or
// not finite).
template <class E>
bool SpreadSorted(const E* src, size_t n, std::vector<E>& spread, std::vector<uint32_t>& slots);

template <class E>
bool Before(const E& a, const E& b) {
    return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
}

template <class E>
void InsertionSort(E* begin, E* end) {
    for (E* i = begin + 1; i < end; ++i) {
        const E x = *i;
        E* j = i;
        for (; j > begin && Before(x, j[-1]); --j) *j = j[-1];
        *j = x;
    }
}

template <class E>
void Sort(E* begin, E* end) {
    std::sort(begin, end, [](const E& a, const E& b) { return Before(a, b); });
}

template <class E>
bool SpreadSorted(const E* src, size_t n, std::vector<E>& spread, std::vector<uint32_t>& slots) {
    double low = src[0].deadline, high = low;
    for (size_t i = 1; i < n; ++i) {
        low = std::min(low, src[i].deadline);
        high = std::max(high, src[i].deadline);
    }
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span)) return false;
    const double scale = static_cast<double>(n - 1) / span;
    auto slotOf = [&](const E& e) { return std::min(n - 1, static_cast<size_t>((e.deadline - low) * scale)); };
    slots.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) ++slots[slotOf(src[i]) + 1];
    for (size_t i = 0; i < n; ++i) slots[i + 1] += slots[i];
    spread.resize(n);
    for (size_t i = 0; i < n; ++i) spread[slots[slotOf(src[i])]++] = src[i];
    // slots[k] is now the end of slot k (the start of slot k + 1).
    size_t begin = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t end = slots[k];
        if (end - begin > 16) Sort(spread.data() + begin, spread.data() + end);
        else if (end - begin > 1) InsertionSort(spread.data() + begin, spread.data() + end);
        begin = end;
    }
    return true;
}

}  // namespace

// Orders out[first..] (one bucket's worth) by deadline, then order of queuing.
void SequenceScheduler::WaitQueue::SortRange(std::vector<Entry>& out, size_t first) {
    Entry* data = out.data() + first;
    const size_t n = out.size() - first;
    if (n < 2) return;
    if (n <= 16) return InsertionSort(data, data + n);
    if (SpreadSorted(data, n, spread_, slots_))
        std::copy(spread_.begin(), spread_.end(), data);
    else
        Sort(data, data + n);
}

// Appends a bucket wholly due to out in order: a large one is spread straight from the bucket,
// which spares a pass over its entries.
void SequenceScheduler::WaitQueue::AppendSorted(const Entry* src, size_t n, std::vector<Entry>& out) {
    if (n > 16 && SpreadSorted(src, n, spread_, slots_)) {
        out.insert(out.end(), spread_.begin(), spread_.end());
        return;
    }
    const size_t first = out.size();
    out.insert(out.end(), src, src + n);
    SortRange(out, first);
}

// ---- scheduled calls -------------------------------------------------------------------------

void CallScheduler::Schedule(Behaviour& owner, std::string method, double due, float rate, int64_t frame) {
    calls_.push_back({&owner, owner.Token(), std::move(method), due, rate, frame, order_++});
}

void CallScheduler::Cancel(const Behaviour& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

void CallScheduler::Cancel(const Behaviour& owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.method == method) c.cancelled = true;
}

bool CallScheduler::IsScheduled(const Behaviour& owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.method == method && !c.alive.expired();
    });
}

// calls_ stays in order of scheduling (calls are appended with a rising order and removed in
// place), so a call is found again by its order with a binary search, even after a call that ran
// appended more and moved the list.
CallScheduler::Call* CallScheduler::FindByOrder(uint64_t order) {
    auto it = std::lower_bound(calls_.begin(), calls_.end(), order,
                               [](const Call& c, uint64_t o) { return c.order < o; });
    return it != calls_.end() && it->order == order ? &*it : nullptr;
}

void CallScheduler::RunDue(const Time& time) {
    struct Due {
        double due;
        uint64_t order;
        bool operator<(const Due& o) const { return due != o.due ? due < o.due : order < o.order; }
    };
    std::vector<Due> dueCalls;
    for (auto& c : calls_)
        if (!c.cancelled && c.due <= time.time + 1e-9 && c.frame < time.frameCount) dueCalls.push_back({c.due, c.order});
    if (dueCalls.empty()) return;
    std::sort(dueCalls.begin(), dueCalls.end());
    for (const Due& d : dueCalls) {
        Call* c = FindByOrder(d.order);
        if (!c || c->cancelled || c->alive.expired()) continue;
        Behaviour* owner = c->owner;
        std::string method = c->method;
        if (c->rate > 0) c->due += c->rate;
        else c->cancelled = true;
        const OpInfo* op = owner->Type() ? owner->Type()->FindOp(method) : nullptr;
        if (!op) {
            owner->engine().log().Error("Invoke: " + owner->TypeName() + " has no operation named '" + method + "'");
            continue;
        }
        // The call may schedule more calls; c is not used past this point.
        owner->scene().Guard(*owner, method.c_str(), [&] {
            if (op->sequence) owner->StartSequence(op->start(*owner, Arg{}));
            else op->invoke(*owner, Arg{});
        });
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.alive.expired(); });
}

}  // namespace aula
