#include "engine/ui/Text.h"

#include "engine/reflect/Codec.h"

namespace aula {

AULA_TYPE(Text) {
    type.Base<Graphic>().Field("text", &Text::text).Field("fontSize", &Text::fontSize);
}

}  // namespace aula
