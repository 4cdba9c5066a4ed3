#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace aula {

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
    Resume(s, time);
}

// Takes the state by value: entries hand theirs over (moved), so a resume costs no count updates.
void SequenceScheduler::Resume(std::shared_ptr<SequenceState> s, const Time& time) {
    if (s->stopped || s->done || !s->handle) return;
    s->running = true;
    s->handle.resume();
    s->running = false;
    auto& promise = s->handle.promise();
    if (promise.error) {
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
        return;
    }
    Queue(std::move(s), time);
}

void SequenceScheduler::Queue(std::shared_ptr<SequenceState> s, const Time& time) {
    Wait w = s->handle.promise().wait;
    s->handle.promise().wait = {};
    switch (w.kind) {
        case WaitKind::GameSeconds:
            game_.Push({time.time + w.seconds, time.frameCount, order_++, std::move(s)});
            break;
        case WaitKind::RealSeconds:
            real_.Push({time.unscaledTime + w.seconds, time.frameCount, order_++, std::move(s)});
            break;
        default:
            nextFrame_.push_back({0, time.frameCount, order_++, std::move(s)});
            break;
    }
}

void SequenceScheduler::Drain(WaitQueue& queue, double now, const Time& time) {
    std::vector<Entry> due = std::move(spareDue_);  // keeps its capacity from frame to frame
    due.clear();
    queue.TakeDue(now, due);
    for (size_t i = 0; i < due.size(); ++i) {
        // Sequences lie apart in memory: fetch the states and frames of those a few places ahead.
        if (i + 16 < due.size()) __builtin_prefetch(due[i + 16].state.get());
        if (i + 8 < due.size() && due[i + 8].state->handle) __builtin_prefetch(due[i + 8].state->handle.address());
        Entry& e = due[i];
        if (e.state->stopped || e.state->done) continue;
        if (e.frame >= time.frameCount) {
            queue.Push(std::move(e));  // began this frame: resumes on a later one
            continue;
        }
        Resume(std::move(e.state), time);
    }
    due.clear();
    spareDue_ = std::move(due);
}

void SequenceScheduler::ResumeDue(const Time& time) {
    auto now = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& e : now) {
        if (e.state->stopped || e.state->done) continue;
        if (e.frame >= time.frameCount) nextFrame_.push_back(std::move(e));
        else Resume(std::move(e.state), time);
    }
    Drain(game_, time.time, time);
    Drain(real_, time.unscaledTime, time);
}

// ---- pending waits by deadline ---------------------------------------------------------------

int64_t SequenceScheduler::WaitQueue::KeyOf(double deadline) {
    double k = std::floor(deadline / kBucketSeconds);
    if (!(k < 9e18)) return std::numeric_limits<int64_t>::max();  // never due (an endless or NaN wait)
    if (k < -9e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(k);
}

void SequenceScheduler::WaitQueue::Push(Entry e) {
    const int64_t key = KeyOf(e.deadline);
    auto [it, added] = buckets_.try_emplace(key);
    if (added) {
        if (!spare_.empty()) {
            it->second = std::move(spare_.back());
            spare_.pop_back();
        }
        keys_.push_back(key);
        std::push_heap(keys_.begin(), keys_.end(), std::greater<>());
    }
    it->second.push_back(std::move(e));
    ++size_;
}

void SequenceScheduler::WaitQueue::TakeDue(double now, std::vector<Entry>& out) {
    const double limit = now + 1e-9;
    const int64_t last = KeyOf(limit);
    const size_t first = out.size();
    while (!keys_.empty() && keys_.front() <= last) {
        const int64_t key = keys_.front();
        auto it = buckets_.find(key);
        std::vector<Entry>& list = it->second;
        // The last bucket may be due only in part.
        size_t kept = 0;
        for (Entry& e : list) {
            if (e.deadline <= limit) out.push_back(std::move(e));
            else list[kept++] = std::move(e);
        }
        list.resize(kept);
        if (kept > 0) break;
        spare_.push_back(std::move(list));
        buckets_.erase(it);
        std::pop_heap(keys_.begin(), keys_.end(), std::greater<>());
        keys_.pop_back();
    }
    size_ -= out.size() - first;
    SortByDeadline(out, first);
}

// Orders out[first..] by deadline, then order of queuing. Deadlines due in one frame spread over
// that frame, so they are spread into about as many slots as there are entries, and each slot
// (a handful of entries) is sorted on its own: time per entry stays flat however many are due.
void SequenceScheduler::WaitQueue::SortByDeadline(std::vector<Entry>& out, size_t first) {
    struct Key {
        double deadline;
        uint64_t order;
        size_t index;
        bool operator<(const Key& o) const { return deadline != o.deadline ? deadline < o.deadline : order < o.order; }
    };
    const size_t n = out.size() - first;
    if (n < 2) return;
    std::vector<Key> keys(n);
    double low = out[first].deadline, high = low;
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = out[first + i];
        keys[i] = {e.deadline, e.order, first + i};
        low = std::min(low, e.deadline);
        high = std::max(high, e.deadline);
    }
    const double span = high - low;
    if (n <= 16 || !(span > 0) || !std::isfinite(span)) {
        std::sort(keys.begin(), keys.end());
    } else {
        const double scale = static_cast<double>(n - 1) / span;
        auto slotOf = [&](const Key& k) { return std::min(n - 1, static_cast<size_t>((k.deadline - low) * scale)); };
        std::vector<size_t> start(n + 1, 0);
        for (const Key& k : keys) ++start[slotOf(k) + 1];
        for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
        std::vector<Key> spread(n);
        std::vector<size_t> fill(start.begin(), start.end() - 1);
        for (const Key& k : keys) spread[fill[slotOf(k)]++] = k;
        for (size_t i = 0; i < n; ++i)
            if (start[i + 1] - start[i] > 1)
                std::sort(spread.begin() + static_cast<std::ptrdiff_t>(start[i]),
                          spread.begin() + static_cast<std::ptrdiff_t>(start[i + 1]));
        keys = std::move(spread);
    }
    std::vector<Entry> sorted;
    sorted.reserve(n);
    for (const Key& k : keys) sorted.push_back(std::move(out[k.index]));
    std::move(sorted.begin(), sorted.end(), out.begin() + static_cast<std::ptrdiff_t>(first));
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
