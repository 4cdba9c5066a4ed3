#pragma once
// A tap on the video area shows or hides the video controls (the object's first child).
#include "engine/ui/EventSystem.h"

class EventPointer : public aula::Behaviour, public aula::PointerHandler {
public:
    void Start() override;
    void OnPointerClick(aula::PointerEventData& data) override;
    uint32_t PointerEvents() const override { return aula::PointerClick; }

private:
    bool state = false;
    aula::Ref<aula::Object> controllerVideo;
};
