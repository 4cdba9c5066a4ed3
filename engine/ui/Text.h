#pragma once
// A text label.
#include <string>

#include "engine/ui/Graphic.h"

namespace aula {

class Text : public Graphic {
public:
    // Labels are dark grey unless the scene says otherwise (white text would vanish on the light
    // backgrounds the scenes are written for).
    Text() { color = Color::From32(50, 50, 50); }
    std::string text;
    int fontSize = 14;
};

}  // namespace aula
