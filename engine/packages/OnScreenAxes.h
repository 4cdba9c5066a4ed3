#pragma once
// Stand-in for an on-screen input package's named axes. They are apart from the device axes of
// `Input`: a scene may read "Horizontal" from both and get two different values. The registry
// belongs to the scene (it ends with it); an axis never set reads 0. Values stay in [-1, 1].
//
// `OnScreenStick` is the package's stick in scene files: two axis names and the values it holds
// on them (`horizontal`, `vertical` read and write the scene's registry). On a UI rectangle it is
// also the stick a pointer moves: pressed or dragged, its axes take the pointer's offset from the
// rectangle's centre over half its size (within [-1, 1]); released, both go back to 0.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerHandler.h"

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

class OnScreenStick : public Behaviour, public PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    float Horizontal() const;
    float Vertical() const;
    void SetHorizontal(float value);
    void SetVertical(float value);

    uint32_t PointerEvents() const override { return PointerDown | PointerDrag | PointerUp; }
    void OnPointerDown(PointerEventData& e) override { Follow(e.position); }
    void OnDrag(PointerEventData& e) override { Follow(e.position); }
    void OnPointerUp(PointerEventData&) override;

private:
    void Follow(Vector2 pointer);
};

}  // namespace aula
