// The order in which pending waits resume and scheduled calls run, however many there are and
// whatever the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

struct Owner : Behaviour {};

struct Resumed {
    int64_t frame;
    int id;
    bool operator==(const Resumed&) const = default;
};

Sequence WaitOnce(double seconds, int id, std::vector<Resumed>* out, const Time* time) {
    co_await Seconds(seconds);
    out->push_back({time->frameCount, id});
}

class SequenceOrder : public ::testing::TestWithParam<double> {};

// Waits from 0 to 3 s, many falling on the same deadline or on a frame's own time, all started at
// time 0: each resumes on the first frame whose time reaches its deadline, and within a frame in
// order of deadline, then in the order they were started.
TEST_P(SequenceOrder, ByDeadlineThenStartOrder) {
    const double fps = GetParam();
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* owner = scene.CreateObject("O")->AddComponent<Owner>();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> step(0, 720);
    std::vector<double> waits;
    for (int i = 0; i < 1500; ++i) waits.push_back(step(rng) / 240.0);
    std::vector<Resumed> resumed;
    for (int i = 0; i < static_cast<int>(waits.size()); ++i)
        owner->StartSequence(WaitOnce(waits[i], i, &resumed, &engine.time()));

    std::vector<double> timeAt{0};  // game time after each frame
    while (engine.time().time < 3.5) {
        engine.Step(1.0 / fps);
        timeAt.push_back(engine.time().time);
    }
    std::vector<std::tuple<int64_t, double, int>> expected;
    for (int i = 0; i < static_cast<int>(waits.size()); ++i) {
        int64_t frame = 1;
        while (timeAt[static_cast<size_t>(frame)] + 1e-9 < waits[i]) ++frame;
        expected.emplace_back(frame, waits[i], i);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<Resumed> want;
    for (auto& [frame, wait, id] : expected) want.push_back({frame, id});
    ASSERT_EQ(resumed.size(), want.size());
    EXPECT_TRUE(resumed == want);
    EXPECT_EQ(scene.sequences().PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SequenceOrder, ::testing::Values(1.0, 60.0, 1000.0));

TEST(SequenceWaits, OddLengths) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* owner = scene.CreateObject("O")->AddComponent<Owner>();
    std::vector<Resumed> resumed;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::vector<double> waits{0.01, nan, 0, inf, -1, -inf, 1e300};
    for (int i = 0; i < static_cast<int>(waits.size()); ++i)
        owner->StartSequence(WaitOnce(waits[i], i, &resumed, &engine.time()));
    EXPECT_TRUE(resumed.empty());  // even a wait in the past resumes on a later frame
    engine.Run(10);
    // The past and the near resume on the first frame, earliest deadline first; a wait without end
    // (or without a length) never resumes and keeps nothing else from resuming.
    EXPECT_TRUE(resumed == (std::vector<Resumed>{{1, 5}, {1, 4}, {1, 2}, {1, 0}}));
    EXPECT_EQ(scene.sequences().PendingCount(), 3u);
}

// Waits longer than the near-term buckets reach (some seconds) are kept apart and join the near
// ones as their time comes, by deadline and then start order, on the right frame; so does a wait
// begun while only a far one is pending.
TEST(SequenceWaits, LongWaitsResumeInOrderWithTheNearOnes) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* owner = scene.CreateObject("O")->AddComponent<Owner>();
    std::vector<Resumed> resumed;
    const std::vector<double> waits{20, 8.5, 0.5, 12.25, 8.5, 600};
    for (int i = 0; i < static_cast<int>(waits.size()); ++i)
        owner->StartSequence(WaitOnce(waits[i], i, &resumed, &engine.time()));
    engine.Run(30, 4);  // four frames a second: frame f ends at time f / 4
    EXPECT_TRUE(resumed == (std::vector<Resumed>{{2, 2}, {34, 1}, {34, 4}, {49, 3}, {80, 0}}));
    owner->StartSequence(WaitOnce(0.5, 6, &resumed, &engine.time()));
    engine.Run(600 - 30, 4);
    EXPECT_TRUE(resumed == (std::vector<Resumed>{{2, 2}, {34, 1}, {34, 4}, {49, 3}, {80, 0}, {122, 6}, {2400, 5}}));
    EXPECT_EQ(scene.sequences().PendingCount(), 0u);
}

TEST(SequenceWaits, StoppedByOneResumedEarlierInTheSameFrame) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* owner = scene.CreateObject("O")->AddComponent<Owner>();
    std::vector<Resumed> resumed;
    SequenceHandle later;
    auto stopper = [&]() -> Sequence {
        co_await Seconds(0.1);
        owner->StopSequence(later);
    };
    owner->StartSequence(stopper());
    later = owner->StartSequence(WaitOnce(0.1, 1, &resumed, &engine.time()));
    engine.Run(1);
    EXPECT_TRUE(resumed.empty());
    EXPECT_FALSE(later.Running());
}

TEST(SequenceWaits, AWaitBegunWhileWaitsResumeWaitsForALaterFrame) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* owner = scene.CreateObject("O")->AddComponent<Owner>();
    std::vector<int64_t> frames;
    auto body = [&]() -> Sequence {
        co_await Seconds(0.05);
        frames.push_back(engine.time().frameCount);
        co_await Seconds(0);
        frames.push_back(engine.time().frameCount);
        co_await Seconds(-5);
        frames.push_back(engine.time().frameCount);
    };
    owner->StartSequence(body());
    engine.Run(1);
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
}

// Waits that are already over when the frame's game-time waits resume, but began in that frame:
// in a frame hook, or in a next-frame wait that resumed just before.
struct StartsInUpdate : Behaviour {
    std::vector<int64_t> frames;
    bool begun = false;
    Sequence Body() {
        frames.push_back(engine().time().frameCount);
        co_await Seconds(0);
        frames.push_back(engine().time().frameCount);
        co_await NextFrame();
        frames.push_back(engine().time().frameCount);
        co_await Seconds(-1);
        frames.push_back(engine().time().frameCount);
    }
    void Update() override {
        if (!begun) StartSequence(Body());
        begun = true;
    }
};

TEST(SequenceWaits, AWaitBegunInTheFrameResumesInALaterOne) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* b = scene.CreateObject("O")->AddComponent<StartsInUpdate>();
    engine.Run(0.2);
    EXPECT_EQ(b->frames, (std::vector<int64_t>{1, 2, 3, 4}));
}

// Sequences written as members of a behaviour, whose frames come from the scene's pool.
struct Pooled : Behaviour {
    int ended = 0;
    Sequence Brief(double seconds) {
        co_await Seconds(seconds);
        ++ended;
    }
    Sequence Big(double seconds) {
        char room[4096] = {};
        co_await Seconds(seconds);
        ended += room[static_cast<size_t>(seconds) % sizeof room] + 1;
    }
};

Sequence FreeBrief(double seconds, int* ended) {
    co_await Seconds(seconds);
    ++*ended;
}

// A pending sequence that is a behaviour's own member of common size holds two blocks of the
// scene's pool, its frame and its state; the frames and states of others come from the heap.
TEST(SequencePool, HoldsTheStatesAndTheFramesOfMembers) {
    struct Case {
        const char* what;
        Sequence (*make)(Pooled&);
        size_t blocksEach;
    };
    const Case cases[] = {
        {"member", [](Pooled& p) { return p.Brief(0.5); }, 2},
        {"free function", [](Pooled& p) { return FreeBrief(0.5, &p.ended); }, 0},
        {"member with a large frame", [](Pooled& p) { return p.Big(0.5); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine(Registry::Builtin());
        Scene& scene = engine.NewScene();
        auto* owner = scene.CreateObject("O")->AddComponent<Pooled>();
        owner->StartSequence(owner->Brief(0.5));  // makes the pool
        const BlockPool* pool = scene.sequences().pool();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->liveBlocks(), 2u);
        for (int i = 0; i < 10; ++i) owner->StartSequence(c.make(*owner));
        EXPECT_EQ(pool->liveBlocks(), 2 + 10 * c.blocksEach);
        engine.Run(1);
        EXPECT_EQ(owner->ended, 11);
        owner->StopAllSequences();  // lets go of the ended states
        EXPECT_EQ(pool->liveBlocks(), 0u);
    }
}

// Starting and ending many sequences over and over takes the blocks of those that ended: the pool
// grows no further after the first round.
TEST(SequencePool, SequencesStartingAndEndingOverAndOverReuseItsBlocks) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* owner = scene.CreateObject("O")->AddComponent<Pooled>();
    size_t reserved = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 2000; ++i) owner->StartSequence(owner->Brief(0.01 * (i % 7)));
        engine.Run(0.2);
        owner->StopAllSequences();
        ASSERT_EQ(owner->ended, 2000 * (round + 1));
        if (round == 0) reserved = scene.sequences().pool()->reserved();
        EXPECT_EQ(scene.sequences().pool()->reserved(), reserved) << "round " << round;
        EXPECT_EQ(scene.sequences().pool()->liveBlocks(), 0u);
    }
    EXPECT_GT(reserved, 0u);
}

// Frames and states may outlive their scene (a sequence made and never started, one pending when
// the scene ends, a handle kept): the pool goes only with the last of them, which the address
// sanitizer's build would catch otherwise.
TEST(SequencePool, FramesAndStatesOutliveTheirScene) {
    Engine engine(Registry::Builtin());
    Scene& first = engine.NewScene("First");
    auto* owner = first.CreateObject("O")->AddComponent<Pooled>();
    Sequence kept = owner->Brief(0.1);
    SequenceHandle pending = owner->StartSequence(owner->Brief(5));
    EXPECT_TRUE(pending.Running());
    Scene& second = engine.NewScene("Second");
    EXPECT_FALSE(pending.Running());
    kept = Sequence();
    auto* next = second.CreateObject("N")->AddComponent<Pooled>();
    next->StartSequence(next->Brief(0.1));
    engine.Run(0.5);
    EXPECT_EQ(next->ended, 1);
    EXPECT_EQ(second.sequences().PendingCount(), 0u);
}

// One scheduled call each, recording which ran in which frame; one may cancel another's call.
struct Called : Behaviour {
    int id = 0;
    std::vector<Resumed>* out = nullptr;
    Called* cancels = nullptr;
    void Hit() {
        out->push_back({engine().time().frameCount, id});
        if (cancels) cancels->CancelInvoke("Hit");
    }
};

}  // namespace

AULA_TYPE(Called) { type.Op("Hit", &Called::Hit); }

namespace {

class CallOrder : public ::testing::TestWithParam<double> {};

// Delays from 0 to 3 s, many alike, scheduled at time 0 in a shuffled order: each runs on the first
// frame whose game time reaches it, and within a frame by due time, then in the order scheduled.
TEST_P(CallOrder, ByDueTimeThenScheduleOrder) {
    const double fps = GetParam();
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> step(0, 720);
    std::vector<Resumed> ran;
    std::vector<float> delays;
    for (int i = 0; i < 1200; ++i) {
        auto* c = scene.CreateObject("C")->AddComponent<Called>();
        c->id = i, c->out = &ran;
        delays.push_back(static_cast<float>(step(rng) / 240.0));
        c->Invoke("Hit", delays.back());
    }
    std::vector<double> timeAt{0};
    while (engine.time().time < 3.5) {
        engine.Step(1.0 / fps);
        timeAt.push_back(engine.time().time);
    }
    std::vector<std::tuple<int64_t, double, int>> expected;
    for (int i = 0; i < static_cast<int>(delays.size()); ++i) {
        const double due = static_cast<double>(delays[static_cast<size_t>(i)]);
        int64_t frame = 1;
        while (timeAt[static_cast<size_t>(frame)] + 1e-9 < due) ++frame;
        expected.emplace_back(frame, due, i);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<Resumed> want;
    for (auto& [frame, due, id] : expected) want.push_back({frame, id});
    ASSERT_EQ(ran.size(), want.size());
    EXPECT_TRUE(ran == want);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CallOrder, ::testing::Values(1.0, 60.0, 1000.0));

TEST(ScheduledCalls, CancelledByOneRunEarlierInTheSameFrame) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    std::vector<Resumed> ran;
    auto* first = scene.CreateObject("A")->AddComponent<Called>();
    auto* second = scene.CreateObject("B")->AddComponent<Called>();
    first->id = 1, first->out = &ran, first->cancels = second;
    second->id = 2, second->out = &ran;
    second->Invoke("Hit", 0.25f);
    second->InvokeRepeating("Hit", 0.25f, 0.25f);
    first->Invoke("Hit", 0.125f);  // scheduled last, due first: runs first in the frame and cancels both
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_TRUE(ran == (std::vector<Resumed>{{1, 1}})) << ran.size();
}

}  // namespace
