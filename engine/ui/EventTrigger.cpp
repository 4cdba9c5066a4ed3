/*
 * Creates the scene's event system on demand when a trigger wakes, and registers its two call
 * lists by name for reflection.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/EventSystem.h"

namespace aula {

void EventTrigger::Awake() { scene().System<EventSystem>(); }  // pointer events need one

AULA_TYPE(EventTrigger) {
    type.Field("onPointerDown", &EventTrigger::onPointerDown).Field("onPointerUp", &EventTrigger::onPointerUp);
}

}  // namespace aula
