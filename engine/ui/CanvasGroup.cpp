/*
 * Answers what the groups on an object and its ancestors amount to together, walking up the
 * parents anew on each call, and registers the group's fields.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"

namespace aula {

namespace {
template <class F>
void ForEachGroupUp(const Object& o, F&& f) {
    for (const Object* at = &o; at;) {
        for (auto* g : at->GetComponents<CanvasGroup>()) f(*g);
        Transform* parent = at->transform.parent();
        at = parent ? &parent->gameObject() : nullptr;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Object& o) {
    float a = 1;
    // Half opacity on the object and half on its parent give 0.25; where no group is found the
    // result stays 1.
    ForEachGroupUp(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Object& o) {
    bool yes = true;
    ForEachGroupUp(o, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

AULA_TYPE(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace aula
