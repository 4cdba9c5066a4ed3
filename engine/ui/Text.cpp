#include "engine/ui/Text.h"

#include "engine/reflect/Codec.h"

using aula::TextAnchor;  // the enum's name in scene files and the schema is unqualified
AULA_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                       {"UpperCenter", TextAnchor::UpperCenter},
                       {"UpperRight", TextAnchor::UpperRight},
                       {"MiddleLeft", TextAnchor::MiddleLeft},
                       {"MiddleCenter", TextAnchor::MiddleCenter},
                       {"MiddleRight", TextAnchor::MiddleRight},
                       {"LowerLeft", TextAnchor::LowerLeft},
                       {"LowerCenter", TextAnchor::LowerCenter},
                       {"LowerRight", TextAnchor::LowerRight}})

namespace aula {

// The enumeration goes row by row (upper, middle, lower), three columns (left, center, right):
// the share of the free space before the box across, and above it down.
Vector2 AlignIn(const Rect& r, Vector2 size, TextAnchor a) {
    const float across = static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
    const float down = static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
    return {r.xMin + (r.width() - size.x) * across, r.yMax - (r.height() - size.y) * down};
}

AULA_TYPE(Text) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}
AULA_REGISTER_ENUM(TextAnchor)

}  // namespace aula
