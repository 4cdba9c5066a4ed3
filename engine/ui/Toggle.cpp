#include "engine/ui/Toggle.h"

#include "engine/reflect/Codec.h"

namespace aula {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    if (Announces()) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

// The mark may be read from the scene after the state; it is matched once everything is in place.
void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

AULA_TYPE(Toggle) {
    type.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Op("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace aula
