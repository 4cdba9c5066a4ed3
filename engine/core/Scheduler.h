#pragma once
// Pending timed sequences and scheduled calls of one scene.
#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"

namespace aula {

class Behaviour;
struct Time;

class SequenceScheduler {
public:
    // Runs the sequence up to its first wait and queues it. The caller checks the owner is active.
    void Start(const std::shared_ptr<SequenceState>& s, const Time& time);
    // Resumes every sequence whose wait is over: next-frame waits, then game-time, then real-time.
    void ResumeDue(const Time& time);
    static void Stop(SequenceState& s);
    size_t PendingCount() const { return nextFrame_.size() + game_.size() + real_.size(); }

private:
    struct Entry {
        double deadline;
        int64_t frame;  // the frame the wait began in; resumes on a later one
        uint64_t order;
        std::shared_ptr<SequenceState> state;
        bool operator>(const Entry& o) const {
            return deadline != o.deadline ? deadline > o.deadline : order > o.order;
        }
    };
    using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;
    void Resume(const std::shared_ptr<SequenceState>& s, const Time& time);
    void Queue(const std::shared_ptr<SequenceState>& s, const Time& time);
    void DrainHeap(Heap& heap, double now, const Time& time);

    std::vector<Entry> nextFrame_;
    Heap game_, real_;
    uint64_t order_ = 0;
};

class CallScheduler {
public:
    void Schedule(Behaviour& owner, std::string method, double due, float rate, int64_t frame);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, const std::string& method);
    bool IsScheduled(const Behaviour& owner, const std::string& method) const;
    // Runs the calls that are due, in order of due time.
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
    std::vector<Call> calls_;
    uint64_t order_ = 0;
};

}  // namespace aula
