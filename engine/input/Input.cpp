#include "engine/input/Input.h"

#include <algorithm>

namespace aula {

void Input::PressKey(const std::string& key) {
    if (!held_.count(key)) down_.insert(key);
    held_.insert(key);
    releaseAfter_.insert(key);
}

void Input::HoldKey(const std::string& key) {
    if (!held_.count(key)) down_.insert(key);
    held_.insert(key);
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
        it->deltaPosition = position - it->position;
        it->position = position;
        it->phase = phase;
    }
    // The first touch drives the primary pointer.
    if (it == touches_.begin()) {
        if (phase == TouchPhase::Began) PointerPress(position);
        else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) { pointer_ = position; PointerRelease(); }
        else PointerMove(position);
    }
}

void Input::EndFrame() {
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
