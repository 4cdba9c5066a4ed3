#pragma once
// A control holding one float value that settles before it is stored (a slider's bounds, a scroll
// bar's 0..1 and steps): the one setter of both.
#include <optional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace aula {

class ValueControl : public Selectable {
public:
    EventList<float> onValueChanged{this, "onValueChanged"};

    float value() const { return value_; }
    // Settles v and fires onValueChanged only when the stored value changes. Not a number: ignored,
    // one log line.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

protected:
    // The value a number v becomes when stored.
    virtual float Settle(float v) const = 0;
    float value_ = 0;

private:
    // The value v becomes when set; none for a value that is not a number.
    std::optional<float> Next(float v);
};

}  // namespace aula
