#include "engine/ui/Image.h"

#include "engine/reflect/Codec.h"
#include "engine/ui/RectTransform.h"

namespace aula {

void Image::SetNativeSize() {
    auto shown = activeSprite();
    auto* rect = GetComponent<RectTransform>();
    if (shown && rect) rect->size = shown->size;
}

AULA_TYPE(Image) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("overrideSprite", &Image::overrideSprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Op("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace aula
