#pragma once
// Stand-in for an on-screen input package's named axes. They are apart from the device axes of
// `Input`: a scene may read "Horizontal" from both and get two different values. The registry
// belongs to the scene (it ends with it); an axis never set reads 0. Values stay in [-1, 1].
//
// `OnScreenStick` is the package's stick in scene files: two axis names and the values it holds
// on them (`horizontal`, `vertical` read and write the scene's registry).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace aula {

class OnScreenAxes : public SceneSystem {
public:
    explicit OnScreenAxes(Scene&) {}
    // The registry of a scene (made on first use).
    static OnScreenAxes& In(Scene& scene) { return scene.System<OnScreenAxes>(); }

    float GetAxis(const std::string& name) const;
    // Kept within [-1, 1]; not-a-number gives 0.
    void SetAxis(const std::string& name, float value);

private:
    std::map<std::string, float> axes_;
};

class OnScreenStick : public Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    float Horizontal() const;
    float Vertical() const;
    void SetHorizontal(float value);
    void SetVertical(float value);
};

}  // namespace aula
