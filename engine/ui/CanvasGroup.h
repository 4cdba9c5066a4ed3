#pragma once
// Settings for a whole subtree of UI: its opacity, whether its controls react, and whether it
// takes pointer hits at all. A group applies to its own object and everything below it.
#include "engine/core/Component.h"

namespace aula {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;    // false: Selectables below do not react
    bool blocksRaycasts = true;  // false: nothing below takes pointer hits

    // The product of the alphas of the groups on o and its ancestors.
    static float AlphaAt(const Object& o);
    // False when a group on o or an ancestor is not interactable.
    static bool InteractableAt(const Object& o);
};

}  // namespace aula
