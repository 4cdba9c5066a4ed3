#pragma once
// Pending timed sequences and scheduled calls of one scene.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Sequence.h"

namespace aula {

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
    };

    // Pending waits by deadline. Deadlines fall into buckets of kBucketSeconds; a frame touches
    // only the buckets that are due, so a wait costs the same however many others are pending.
    class WaitQueue {
    public:
        static constexpr double kBucketSeconds = 1.0 / 128;
        void Push(Entry e);
        // Moves every entry due by `now` to the end of out, in order of deadline, then of queuing.
        void TakeDue(double now, std::vector<Entry>& out);
        size_t size() const { return size_; }

    private:
        static int64_t KeyOf(double deadline);
        static void SortByDeadline(std::vector<Entry>& out, size_t first);
        std::unordered_map<int64_t, std::vector<Entry>> buckets_;
        std::vector<int64_t> keys_;                // min-heap of the keys of buckets_
        std::vector<std::vector<Entry>> spare_;    // emptied buckets, kept for their capacity
        size_t size_ = 0;
    };

    void Resume(std::shared_ptr<SequenceState> s, const Time& time);
    void Queue(std::shared_ptr<SequenceState> s, const Time& time);
    void Drain(WaitQueue& queue, double now, const Time& time);

    std::vector<Entry> nextFrame_;
    std::vector<Entry> spareDue_;
    WaitQueue game_, real_;
    uint64_t order_ = 0;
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
