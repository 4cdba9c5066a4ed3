#pragma once
// A picture: a sprite (or an override sprite shown instead), a tint colour and a fill amount.
#include "engine/core/Asset.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"

namespace aula {

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    AssetRef<Sprite> overrideSprite;  // shown instead of sprite while set
    float fillAmount = 1;             // 0..1, the part of the picture shown
    bool preserveAspect = false;

    // The sprite on show: the override sprite when set, else the sprite.
    AssetRef<Sprite> activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the element's rectangle to the shown sprite's size (nothing without either).
    void SetNativeSize();
};

}  // namespace aula
