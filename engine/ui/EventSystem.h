#pragma once
// The pointer event system of a scene: finds what lies under the primary pointer each frame and
// sends it enter, exit, down, up, click, begin-drag, drag, drop and end-drag. Created on demand
// with scene.System<EventSystem>() (every Graphic and Selectable does so when created).
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/PointerHandler.h"

namespace aula {

class EventSystem : public SceneSystem {
public:
    // Pixels the pointer must move from the press, while held, before a drag begins.
    static constexpr float kDragThreshold = 10;

    explicit EventSystem(Scene& scene) : scene_(scene) {}

    void PointerPhase() override;

    // Raycasters are asked, in order, when no UI element is under the pointer; the nearest hit
    // wins. A raycaster removes itself before it goes away.
    void AddRaycaster(PointerRaycaster* raycaster);
    void RemoveRaycaster(PointerRaycaster* raycaster);

    // The topmost UI element at a screen point: the last in draw order (hierarchy order, depth
    // first) among active objects whose RectTransform contains the point and that carry an enabled
    // Graphic taking hits or an enabled Selectable, outside subtrees whose CanvasGroup blocks no
    // raycasts. Null when none.
    Object* RaycastUI(Vector2 screen) const;
    // A UI element if any, else the nearest raycaster hit.
    Object* Raycast(Vector2 screen) const;
    bool IsPointerOverUIElement() const;
    bool IsPointerOverUIElement(Vector2 screen) const;

    // Where to press an object: the centre of a UI element's rectangle, else what a raycaster
    // says; false when neither knows the object.
    [[nodiscard]] bool TryScreenPointOf(const Object& object, Vector2& screen) const;
    // As TryScreenPointOf, falling back to the object's world (x, y).
    Vector2 ScreenCenterOf(const Object& object) const;

    // The pointer as of the last pointer phase.
    const PointerEventData& pointer() const { return data_; }

private:
    void Deliver(Object* target, PointerEvent event);
    // The object itself or its nearest ancestor with a live handler for any of these events.
    Object* HandlerFor(Object* from, uint32_t events) const;
    void UpdateHover(Object* hit);
    // Whether the hovered chain is hit and its ancestors, as they are now.
    bool HoveringChainOf(Object* hit) const;
    void Press(Object* hit);
    void MoveWhilePressed();
    void Release(Object* hit);
    void FillData();
    // What a component is to the UI hit test, worked out once for each concrete type.
    // (The last two serve delivery: a pointer handler, a behaviour.)
    enum HitRole : uint8_t {
        kRect = 1, kGraphic = 2, kSelectable = 4, kGroup = 8, kMask = 16, kHandler = 32, kBehaviour = 64
    };
    uint8_t HitRolesOf(const Component& c) const;
    // The component as a handler of any of these events, if it takes them now.
    PointerHandler* LiveHandler(Component& c, uint32_t events) const;
    // Every object that could take a UI hit (it has a graphic or a selectable), in draw order,
    // with its parts that matter to the test; made again when the scene's structure changed.
    struct HitCandidate {
        Object* object;
        size_t first, count;  // in hitParts_
    };
    void CollectCandidates(Object& o) const;
    // Whether the candidate takes a hit at p now (its flags are read as they are).
    bool TakesHitAt(const HitCandidate& c, Vector2 p) const;

    Scene& scene_;
    std::vector<PointerRaycaster*> raycasters_;
    mutable std::vector<std::pair<const std::type_info*, uint8_t>> hitRoles_;
    mutable std::vector<HitCandidate> hitCandidates_;
    mutable std::vector<std::pair<Component*, uint8_t>> hitParts_;
    mutable uint64_t hitCandidatesStructure_ = ~uint64_t{0};
    PointerEventData data_;
    Vector2 lastPosition_;
    bool seenPointer_ = false;
    bool pointerPresent_ = false;
    Ref<Object> hit_;
    // What the last hover ray cast was made against.
    struct Epochs {
        Vector2 position;
        uint64_t transforms = 0, structure = 0;
        bool operator==(const Epochs& o) const {
            return position.x == o.position.x && position.y == o.position.y && transforms == o.transforms &&
                   structure == o.structure;
        }
    };
    Epochs hoverEpochs_;
    bool hoverValid_ = false;
    std::vector<Ref<Object>> hovered_;  // the hovered object and its ancestors, deepest first
    bool pressed_ = false;              // a press is in progress
    bool dragging_ = false;
    bool clickEligible_ = false;
    Ref<Object> press_, click_, drag_;
};

}  // namespace aula
