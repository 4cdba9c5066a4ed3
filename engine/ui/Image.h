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
    bool preserveAspect = false;

    // The part of the picture shown, 0..1. Values outside are clamped; one that is not a number
    // shows nothing (0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // value / maximum, clamped the same way; nothing shown (0) when the maximum is not positive.
    void SetFillAmount(float value, float maximum);

    // The sprite on show: the override sprite when set, else the sprite.
    AssetRef<Sprite> activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the element's rectangle to the shown sprite's size (nothing without either).
    void SetNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace aula
