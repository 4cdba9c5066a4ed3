#include "engine/core/Scheduler.h"

#include <algorithm>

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

void SequenceScheduler::Resume(const std::shared_ptr<SequenceState>& s, const Time& time) {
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
    Queue(s, time);
}

void SequenceScheduler::Queue(const std::shared_ptr<SequenceState>& s, const Time& time) {
    Wait w = s->handle.promise().wait;
    s->handle.promise().wait = {};
    switch (w.kind) {
        case WaitKind::GameSeconds:
            game_.push({time.time + w.seconds, time.frameCount, order_++, s});
            break;
        case WaitKind::RealSeconds:
            real_.push({time.unscaledTime + w.seconds, time.frameCount, order_++, s});
            break;
        default:
            nextFrame_.push_back({0, time.frameCount, order_++, s});
            break;
    }
}

void SequenceScheduler::DrainHeap(Heap& heap, double now, const Time& time) {
    std::vector<Entry> later;
    while (!heap.empty() && heap.top().deadline <= now + 1e-9) {
        Entry e = heap.top();
        heap.pop();
        if (e.state->stopped || e.state->done) continue;
        if (e.frame >= time.frameCount) {
            later.push_back(std::move(e));  // began this frame: resumes on a later one
            continue;
        }
        Resume(e.state, time);
    }
    for (auto& e : later) heap.push(std::move(e));
}

void SequenceScheduler::ResumeDue(const Time& time) {
    auto now = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& e : now) {
        if (e.state->stopped || e.state->done) continue;
        if (e.frame >= time.frameCount) nextFrame_.push_back(std::move(e));
        else Resume(e.state, time);
    }
    DrainHeap(game_, time.time, time);
    DrainHeap(real_, time.unscaledTime, time);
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

void CallScheduler::RunDue(const Time& time) {
    std::vector<uint64_t> due;
    for (auto& c : calls_)
        if (!c.cancelled && c.due <= time.time + 1e-9 && c.frame < time.frameCount) due.push_back(c.order);
    if (due.empty()) return;
    auto find = [&](uint64_t order) -> Call* {
        for (auto& c : calls_)
            if (c.order == order) return &c;
        return nullptr;
    };
    std::sort(due.begin(), due.end(), [&](uint64_t a, uint64_t b) {
        Call *ca = find(a), *cb = find(b);
        return ca->due != cb->due ? ca->due < cb->due : a < b;
    });
    for (uint64_t order : due) {
        Call* c = find(order);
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
