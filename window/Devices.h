#pragma once
// The mouse, touches and keyboard into the engine's input, as a device would feed them: the left
// button is the primary pointer and touch 0; arrows and WASD are the Horizontal and Vertical axes;
// typing goes into the input field last pressed; a press on a drop-down opens its list (the
// window draws it and takes the next press); Escape closes what is open, else the app.
#include <map>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "window/SceneDraw.h"

union SDL_Event;

namespace aula {
class Engine;
}

namespace aula::window {

class Devices {
public:
    // What the window does besides feeding the engine.
    enum class Action { None, Close, Inspector, Screenshot };

    // One event; the point converts window coordinates into reference pixels.
    Action Handle(const SDL_Event& e, Engine& engine, const Viewport& viewport, int windowHeight, float pixelRatio);
    // Forgets the field and list when the scene they belong to is gone.
    void SceneChanged();
    // After a frame's events: the axes "Mouse X" and "Mouse Y" become the mouse's movement in
    // them (reference pixels × 0.1), 0 for a frame without movement.
    void MouseAxes(Engine& engine);
    const UiState& ui() const { return ui_; }

private:
    void Press(Engine& engine, Vector2 at);
    void Focus(InputField* field);
    void Key(Engine& engine, int keycode, bool down);
    void Axes(Engine& engine);

    UiState ui_;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;  // SDL finger id -> touch number
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    std::optional<Vector2> lastMouse_;
    Vector2 mouseMoved_;
};

// The engine's name of an SDL key ("Space", "A", "LeftArrow"); empty for keys it has no name for.
std::string KeyName(int keycode);

}  // namespace aula::window
