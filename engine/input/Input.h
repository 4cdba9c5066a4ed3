#pragma once
// Input state of the current frame: keys, named axes, the primary pointer and touches.
// The driver (timeline, window) sets it before a frame; pressed/released flags last one frame.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace aula {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Keys by name ("Space", "A", "Escape").
    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const { return down_.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return up_.count(key) > 0; }
    void PressKey(const std::string& key);  // down this frame, released after it
    void HoldKey(const std::string& key);
    void ReleaseKey(const std::string& key);

    // Named axes (-1..1): "Horizontal", "Vertical", on-screen sticks.
    float GetAxis(const std::string& name) const;
    void SetAxis(const std::string& name, float value) { axes_[name] = value; }

    // The primary pointer (mouse button 0, or the first touch).
    Vector2 mousePosition() const { return pointer_; }
    bool GetMouseButton(int button = 0) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && pointerDown_; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && pointerUp_; }
    void PointerPress(Vector2 p);
    void PointerMove(Vector2 p) { pointer_ = p; }
    void PointerRelease();

    // Touches of this frame, one by one. The first touch also drives the primary pointer.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    void SetTouch(int fingerId, TouchPhase phase, Vector2 position);

    // Clears what lasts one frame (called by the engine after each frame).
    void EndFrame();

private:
    std::set<std::string> held_, down_, up_, releaseAfter_;
    std::map<std::string, float> axes_;
    Vector2 pointer_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    std::vector<Touch> touches_;
};

}  // namespace aula
