#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/RectTransform.h"

namespace aula {

void Image::SetNativeSize() {
    auto shown = activeSprite();
    auto* rect = GetComponent<RectTransform>();
    if (shown && rect) rect->size = shown->size;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

// A bar over a maximum of 0 (or below) shows nothing, rather than the infinity or NaN the
// division gives.
void Image::SetFillAmount(float value, float maximum) { SetFillAmount(maximum > 0 ? value / maximum : 0.0f); }

AULA_TYPE(Image) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("overrideSprite", &Image::overrideSprite)
        .Property("fillAmount", &Image::fillAmount, static_cast<void (Image::*)(float)>(&Image::SetFillAmount))
        .Field("preserveAspect", &Image::preserveAspect)
        .Op("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace aula
