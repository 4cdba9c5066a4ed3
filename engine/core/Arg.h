#pragma once
// The one argument of an operation called by name (event lists, scheduled calls, timelines).
#include <string>
#include <variant>

#include "engine/core/Fwd.h"

namespace aula {

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

struct Arg {
    std::variant<std::monostate, int, float, bool, std::string, Object*, Component*> value;
    Arg() = default;
    template <class V>
    Arg(V v) : value(std::move(v)) {}
    Arg(const char* s) : value(std::string(s)) {}
    Arg(double d) : value(static_cast<float>(d)) {}
    bool Empty() const { return value.index() == 0; }
};

}  // namespace aula
