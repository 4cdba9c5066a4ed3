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
    // Inside a fixed step they are the touches as fixed steps see them (below).
    int touchCount() const { return static_cast<int>(Touches().size()); }
    Touch GetTouch(int i) const { return Touches().at(static_cast<size_t>(i)); }
    void SetTouch(int fingerId, TouchPhase phase, Vector2 position);

    // Clears what lasts one frame (called by the engine after each frame).
    void EndFrame();

    // Touches as fixed steps see them, whatever the frame rate: a touch's began and its ended
    // each reach exactly one fixed step, the first one run after it happened (a frame may run no
    // step, or several); moves made meanwhile arrive together as one move; an end carries the
    // last position. The engine brackets each fixed step with these.
    void BeginFixedStep();
    void EndFixedStep();

private:
    std::set<std::string> held_, down_, up_, releaseAfter_;
    std::map<std::string, float> axes_;
    Vector2 pointer_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    std::vector<Touch> touches_;

    // One touch from its first contact to its end, with what fixed steps have not seen yet.
    struct StepTouch {
        int fingerId = 0;
        Vector2 seen;                      // the position the last fixed step saw
        std::vector<Touch> events;         // phases to deliver, oldest first
        bool closed = false;               // its end is among the events
        bool done = false;                 // its end was delivered
    };
    const std::vector<Touch>& Touches() const { return inFixedStep_ ? stepView_ : touches_; }
    void RecordForSteps(int fingerId, TouchPhase phase, Vector2 position);
    std::vector<StepTouch> stepTouches_;
    std::vector<Touch> stepView_;
    bool inFixedStep_ = false;
};

}  // namespace aula
