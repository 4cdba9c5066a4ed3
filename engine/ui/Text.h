#pragma once
// A text label.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace aula {

// Where a text sits in its rectangle: the block of lines at the top, middle or bottom, and each
// line at the left, centre or right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The top left corner of a box of this size (a line, a block of lines) placed in r as the
// alignment says. A box larger than r reaches past it on the far side (below an upper text,
// both ways for a middle one).
Vector2 AlignIn(const Rect& r, Vector2 size, TextAnchor a);

class Text : public Graphic {
public:
    // Labels are dark grey unless the scene says otherwise (white text would vanish on the light
    // backgrounds the scenes are written for).
    Text() { color = Color::From32(50, 50, 50); }
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace aula
