/*
 * Turns key, axis, pointer and touch calls into per-frame state, with edges such as down and up
 * that last until EndFrame. Each touch change is stored twice: in the frame's touch list, where a
 * later call overwrites an earlier one, and in a per-touch queue for fixed steps. BeginFixedStep
 * takes at most one event per touch from that queue, so a short tap is still seen when frames and
 * steps don't line up.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace aula {

void Input::PressKey(const std::string& key) {
    // Only a key that was up gives a down edge; pressing a held key still schedules its release at
    // EndFrame.
    if (!held_.count(key)) down_.insert(key);
    held_.insert(key);
    releaseAfter_.insert(key);
}

void Input::HoldKey(const std::string& key) {
    if (!held_.count(key)) down_.insert(key);
    held_.insert(key);
    // Cancels the release an earlier PressKey scheduled, so the key stays held past EndFrame.
    releaseAfter_.erase(key);
}

void Input::ReleaseKey(const std::string& key) {
    if (held_.erase(key)) up_.insert(key);
    releaseAfter_.erase(key);
}

float Input::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : std::clamp(it->second, -1.0f, 1.0f);
}

void Input::PointerPress(Vector2 p) {
    pointer_ = p;
    if (!pointerHeld_) pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::PointerRelease() {
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::SetTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        touches_.push_back({fingerId, position, {}, phase});
        it = touches_.end() - 1;
    } else {
        // Measured from the previous call, not the frame's start: calls at x = 0, 3 and 5 leave a
        // delta of 2.
        it->deltaPosition = position - it->position;
        it->position = position;
        it->phase = phase;
    }
    RecordForSteps(fingerId, phase, position);
    // The first touch drives the primary pointer.
    if (it == touches_.begin()) {
        if (phase == TouchPhase::Began) PointerPress(position);
        else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) { pointer_ = position; PointerRelease(); }
        else PointerMove(position);
    }
}

namespace {
bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
// Stationary counts as a move here; BeginFixedStep reports it as Stationary again if the position
// hasn't changed.
bool IsMove(TouchPhase p) { return p == TouchPhase::Moved || p == TouchPhase::Stationary; }
// Touches kept for fixed steps while none runs (time stopped): beyond this the oldest go.
constexpr size_t kMaxStepTouches = 32;
}  // namespace

void Input::RecordForSteps(int fingerId, TouchPhase phase, Vector2 position) {
    StepTouch* open = nullptr;
    // A closed entry may still await its steps, so a finger id used again gets a new entry.
    for (auto& t : stepTouches_)
        if (t.fingerId == fingerId && !t.closed) open = &t;
    if (!open) {
        if (stepTouches_.size() >= kMaxStepTouches) stepTouches_.erase(stepTouches_.begin());
        stepTouches_.push_back({fingerId, position, {}, false, false});
        open = &stepTouches_.back();
    }
    auto& ev = open->events;
    if (IsMove(phase)) {
        // Moves between two steps are one move, to where the touch is now.
        if (!ev.empty() && IsMove(ev.back().phase)) ev.back().position = position;
        else ev.push_back({fingerId, position, {}, TouchPhase::Moved});
        return;
    }
    if (IsEnd(phase)) {
        while (!ev.empty() && IsMove(ev.back().phase)) ev.pop_back();  // the end carries the last position
        // Closed means the end is queued; done, set in BeginFixedStep, means a step has seen it
        // and the entry can go.
        open->closed = true;
    }
    ev.push_back({fingerId, position, {}, phase});
}

void Input::BeginFixedStep() {
    stepView_.clear();
    for (auto& t : stepTouches_) {
        Touch seen{t.fingerId, t.seen, {}, TouchPhase::Stationary};
        // Began at x = 10, a move to 14 and an end at 15 queue as Began, Ended: one step sees
        // Began at 10, the next Ended with delta 5.
        if (!t.events.empty()) {
            // One phase a step (moves in a row were recorded as one).
            Touch e = t.events.front();
            t.events.erase(t.events.begin());
            seen.position = e.position;
            seen.deltaPosition = e.phase == TouchPhase::Began ? Vector2{} : e.position - t.seen;
            seen.phase = e.phase == TouchPhase::Moved && seen.deltaPosition.Magnitude() == 0 ? TouchPhase::Stationary
                                                                                            : e.phase;
            t.done = IsEnd(e.phase);
        }
        t.seen = seen.position;
        stepView_.push_back(seen);
    }
    inFixedStep_ = true;
}

void Input::EndFixedStep() {
    inFixedStep_ = false;
    std::erase_if(stepTouches_, [](const StepTouch& t) { return t.done; });
}

void Input::EndFrame() {
    // Must precede the releases below, whose up edges have to last through the next frame.
    down_.clear();
    up_.clear();
    for (auto& k : releaseAfter_)
        if (held_.erase(k)) up_.insert(k);
    releaseAfter_.clear();
    // A key pressed for one frame is reported released on the next.
    pointerDown_ = pointerUp_ = false;
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace aula
