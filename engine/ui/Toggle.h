#pragma once
// An on/off switch: a click flips it; its mark (graphic) is shown while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace aula {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // the check mark, enabled exactly while on (optional)
    EventList<bool> onValueChanged{this, "onValueChanged"};

    bool isOn() const { return isOn_; }
    // Fires onValueChanged only when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override;
    uint32_t PointerEvents() const override { return Selectable::PointerEvents() | PointerClick; }
    void OnPointerClick(PointerEventData&) override;

private:
    void ShowMark();
    bool isOn_ = false;
};

}  // namespace aula
