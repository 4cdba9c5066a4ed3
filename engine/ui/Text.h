#pragma once
// A text label.
#include <string>

#include "engine/ui/Graphic.h"

namespace aula {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
};

}  // namespace aula
