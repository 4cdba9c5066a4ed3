#pragma once
// The base of the controls the learner works (buttons, sliders, fields, lists, toggles).
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace aula {

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;

    // Whether the control reacts now: interactable, active and enabled, and no canvas group
    // above it turns interaction off.
    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Makes sure the scene has an event system. Derived types that override it call it first.
    void Awake() override;
    void OnDisable() override;

    // A Selectable takes the press (down and up) and the hover of the pointer.
    uint32_t PointerEvents() const override { return PointerEnter | PointerExit | PointerDown | PointerUp; }
    void OnPointerEnter(PointerEventData&) override { pointerInside_ = true; }
    void OnPointerExit(PointerEventData&) override { pointerInside_ = false; }
    void OnPointerDown(PointerEventData&) override { pointerDown_ = true; }
    void OnPointerUp(PointerEventData&) override { pointerDown_ = false; }

protected:
    Selectable() = default;
    // Whether a change of value is announced: not while a scene file is still being read (the
    // file states where a control starts; nothing has changed yet).
    bool Announces() const;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace aula
