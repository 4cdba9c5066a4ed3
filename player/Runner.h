#pragma once
// Runs a timeline on an engine whose build is installed.
//
// The starting scene loads just before the first command other than build, seed, fps and setting
// (so a `seed` at the top decides the scene's first random draws, and a `setting` there is stored
// before the scene's creation hooks read it). Pointer, touch, key and axis
// commands set the input of the next frame that runs; type, call, set and event act at once,
// between frames; run, frames and click advance time. Once the app has quit, no more frames run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/Expectations.h"
#include "player/Timeline.h"

namespace aula {

class Engine;
class Registry;

// The longest a run or a scene test may go, in seconds of game time (24 hours) unless
// --max-game-time says otherwise.
inline constexpr double kDefaultMaxGameTime = 24 * 3600;

class FrameView;

struct RunOptions {
    int scene = 0;         // the scene the run starts in
    float fps = 60;        // frames per second until an `fps` command changes it
    bool keepFps = false;  // the command line set fps: the timeline's fps commands are passed over
    bool keepSeed = false; // the command line set the seed: the timeline's seed commands are passed over
    // A command that would take the game time (or the frame clock, so that a time scale of 0
    // cannot stretch a run without end) past this fails, and the run stops there.
    double maxGameTime = kDefaultMaxGameTime;
    FrameView* view = nullptr;   // draws every frame run (the window, or offscreen for tests)
    std::string screenshotDir;   // where `screenshot NAME` writes NAME.png; empty: nowhere
    // What the view stops at: a run under the window ends when the window closes.
    std::function<bool()> stopped;
};

struct RunReport {
    std::vector<std::string> failures;   // "<file>:<line>: expected <...>, found <...>"
    std::optional<TimelineError> error;  // what stopped the run: a name or object that is not there
    bool quit = false;                   // the app quit
    bool sceneFailed = false;            // the starting scene could not load (the error says why)
    bool Passed() const { return failures.empty() && !error; }
};

// Checks the names a timeline uses against the registry before anything runs: component types,
// their operations and fields, and whether literal arguments fit those operations.
[[nodiscard]] std::optional<TimelineError> CheckTimeline(const Timeline& timeline, const Registry& registry);

// Makes build scene n the current scene at once; false and the reason when it cannot load.
[[nodiscard]] bool StartScene(Engine& engine, int n, std::string& error);

class TimelineRunner {
public:
    TimelineRunner(Engine& engine, RunOptions options);

    // Checks the timeline, then runs its commands in order. Failed expectations are collected
    // and the run goes on; an error stops it.
    RunReport Run(const Timeline& timeline);

private:
    void Execute(const Command& c, RunReport& report);
    // Commands that act before the scene starts.
    void Do(const cmd::Build&) {}  // the caller installed the build
    void Do(const cmd::Seed& c);
    void Do(const cmd::Fps& c);
    void Do(const cmd::Setting& c);
    // Commands that start the scene first.
    void Do(const cmd::Run& c);
    void Do(const cmd::Frames& c);
    void Do(const cmd::Timescale& c);
    void Do(const cmd::Click& c);
    void Do(const cmd::Press& c);
    void Do(const cmd::Move& c);
    void Do(const cmd::Release& c);
    void Do(const cmd::Touch& c);
    void Do(const cmd::Key& c);
    void Do(const cmd::Hold& c);
    void Do(const cmd::Unhold& c);
    void Do(const cmd::Axis& c);
    void Do(const cmd::Type& c);
    void Do(const cmd::Call& c);
    void Do(const cmd::Set& c);
    void Do(const cmd::Event& c);
    void Do(const cmd::Stick& c);
    void Do(const cmd::OnScreen& c);
    void Do(const cmd::Dump& c);
    void Do(const cmd::Screenshot& c);
    void Expect(const Command& c, const Expectation& e, RunReport& report);
    void EnsureStarted();
    void Frames(long count);
    // Throws when advancing the clocks by seconds of frame time would pass maxGameTime.
    void WithinTime(double seconds) const;
    // Draws the frame just run when there is a view.
    void AfterFrame();
    bool Quit() const;

    Engine& engine_;
    RunOptions options_;
    float fps_;
    const Command* current_ = nullptr;  // the command running, for messages
    std::string file_;
    bool started_ = false;
    bool sceneFailed_ = false;
    Expectations expectations_;
};

}  // namespace aula
