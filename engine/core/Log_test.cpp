/*
 * Checks the bounded log and trace, first through an engine that runs a million frames, then on
 * bare Log and Trace objects. The soak run has a behaviour write on every update and compares the
 * kept tail with the running totals. The smaller tests write numbered lines, so that a line's text
 * is also its number and shows directly which lines were dropped. Between them they cover limits,
 * holds, clearing, the sink and the totals per kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

constexpr size_t kKept = KeptLines<LogLine>::kKeptByDefault;

// Writes a log line and a trace event every frame, as a chatty scene would.
struct Chatter : Behaviour {
    long frame = 0;
    void Update() override {
        ++frame;
        engine().log().Info("frame " + std::to_string(frame));
        engine().trace().Emit("tick", std::to_string(frame));
        // Written after the frame's info line, so on every thousandth frame the warning is the
        // newest line.
        if (frame % 1000 == 0) engine().log().Warning("a thousand more");
    }
};

std::vector<std::string> Texts(const Log& log) {
    std::vector<std::string> out;
    for (const LogLine& l : log.Lines()) out.push_back(l.text);
    return out;
}

void WriteNumbers(Log& log, int from, int to) {
    for (int i = from; i < to; ++i) log.Info(std::to_string(i));
}

}  // namespace

// A long run keeps a bounded tail of the log and trace, and counts everything it wrote.
TEST(LogSoak, AMillionFramesOfChatterKeepOnlyTheLastLinesAndEvents) {
    constexpr long kFrames = 1000000;
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene("Soak");
    Chatter* chatter = scene.CreateObject("Chatter")->AddComponent<Chatter>();
    size_t mostLines = 0, mostEvents = 0;
    for (long i = 0; i < kFrames; ++i) {
        engine.Step(1.0 / 60);
        // Sizes are sampled during the run, since a bound checked only at the end would miss a
        // tail that had grown and shrunk again. 997 shares no factor with 1000, so the samples
        // drift against the warnings.
        if (i % 997 == 0) {
            mostLines = std::max(mostLines, engine.log().Lines().size());
            mostEvents = std::max(mostEvents, engine.trace().Events().size());
        }
    }
    // The totals below hold only if Update ran exactly once per step.
    ASSERT_EQ(chatter->frame, kFrames);
    EXPECT_LE(mostLines, kKept);
    EXPECT_LE(mostEvents, kKept);
    EXPECT_EQ(engine.log().Lines().size(), kKept);
    EXPECT_EQ(engine.trace().Events().size(), kKept);

    const size_t warnings = kFrames / 1000;
    EXPECT_EQ(engine.log().Count(LogLevel::Info), static_cast<size_t>(kFrames));
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
    // 1,000,000 info lines and 1,000 warnings make 1,001,000 written, so the oldest kept line is
    // number 1,000,000.
    EXPECT_EQ(engine.log().Written(), kFrames + warnings);
    EXPECT_EQ(engine.log().FirstKept(), engine.log().Written() - kKept);
    EXPECT_EQ(engine.log().Lines().back().text, "a thousand more");
    // The last slot, 999, holds the warning of the final frame, so that frame's info line is in
    // slot 998.
    EXPECT_EQ(engine.log().Lines()[kKept - 2].text, "frame 1000000");
    EXPECT_EQ(engine.trace().Count("tick"), static_cast<size_t>(kFrames));
    EXPECT_EQ(engine.trace().Emitted(), static_cast<size_t>(kFrames));
    // The trace gets one event per frame and no warnings, so its 1000 kept events run from frame
    // 999001 to 1000000.
    EXPECT_EQ(engine.trace().Events().front().text, std::to_string(kFrames - kKept + 1));
}

TEST(Log, KeepsWhatItIsToldAndNumbersLinesInTheOrderWritten) {
    struct Case {
        const char* what;
        void (*setUp)(Log&);
        int write;
        size_t kept, firstKept;
    };
    const Case cases[] = {
        {"the default tail", [](Log&) {}, 2500, kKept, 2500 - kKept},
        {"fewer lines than the tail", [](Log&) {}, 10, 10, 0},
        {"a shorter tail", [](Log& l) { l.KeepLast(3); }, 10, 3, 7},
        {"no tail at all", [](Log& l) { l.KeepLast(0); }, 10, 0, 10},
        {"everything", [](Log& l) { l.KeepAll(); }, 2500, 2500, 0},
        {"held from line 4 past a tail of 3", [](Log& l) { l.KeepLast(3), l.HoldFrom(4); }, 10, 6, 4},
        {"held from a line not yet written", [](Log& l) { l.KeepLast(3), l.HoldFrom(50); }, 10, 3, 7},
        {"a hold released", [](Log& l) { l.KeepLast(3), l.HoldFrom(0), l.ReleaseHold(); }, 10, 3, 7},
    };
    for (const Case& c : cases) {
        Log log;
        c.setUp(log);
        WriteNumbers(log, 0, c.write);
        EXPECT_EQ(log.Lines().size(), c.kept) << c.what;
        EXPECT_EQ(log.FirstKept(), c.firstKept) << c.what;
        EXPECT_EQ(log.Written(), static_cast<size_t>(c.write)) << c.what;
        if (!log.Lines().empty()) {
            EXPECT_EQ(log.Lines()[0].text, std::to_string(c.firstKept)) << c.what;
        }
    }
}

TEST(Log, AHoldMovedOnOrReleasedLetsTheOldLinesGoAndClearKeepsTheNumbers) {
    Log log;
    log.KeepLast(2);
    log.HoldFrom(1);
    WriteNumbers(log, 0, 6);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    log.HoldFrom(3);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"3", "4", "5"}));
    log.ReleaseHold();
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"4", "5"}));
    EXPECT_TRUE(log.Contains("5"));
    EXPECT_FALSE(log.Contains("3"));  // dropped: only kept lines are searched

    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    log.Warning("after");
    // Six lines were written before Clear, so the warning is number 6.
    EXPECT_EQ(log.FirstKept(), 6u);  // numbering goes on
    EXPECT_EQ(log.Count(LogLevel::Info), 6u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(Log, EveryLineReachesTheSinkEvenWhenNoneIsKept) {
    Log log;
    // A line is pushed and shown to the sink before trimming, so even a limit of 0 lets it
    // through.
    log.KeepLast(0);
    std::vector<std::string> seen;
    log.SetSink([&](const LogLine& l) { seen.push_back(l.text); });
    WriteNumbers(log, 0, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Trace, TheLastOfEachKindAndItsCountOutliveTheEventsKept) {
    Trace trace;
    trace.KeepLast(2);
    EXPECT_EQ(trace.Last("cue"), nullptr);
    trace.Emit("cue", "1");
    trace.Emit("scene", "2");
    trace.Emit("show", "Canvas/A");
    trace.Emit("show", "Canvas/B");
    ASSERT_NE(trace.Last("cue"), nullptr);
    EXPECT_EQ(*trace.Last("cue"), "1");  // its event is no longer kept
    EXPECT_EQ(*trace.Last("show"), "Canvas/B");
    EXPECT_EQ(trace.Count("show"), 2u);
    EXPECT_EQ(trace.Count("anim"), 0u);
    EXPECT_EQ(trace.Emitted(), 4u);
    // Four events against a limit of 2 leave the two "show" ones. After KeepAll nothing more is
    // dropped: 2 + 3000 = 3002.
    ASSERT_EQ(trace.Events().size(), 2u);
    EXPECT_EQ(trace.Events().front().text, "Canvas/A");
    trace.KeepAll();
    for (int i = 0; i < 3000; ++i) trace.Emit("tick", std::to_string(i));
    EXPECT_EQ(trace.Events().size(), 3002u);
}
