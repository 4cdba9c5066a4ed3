#pragma once
// A drop-down list: one of its option texts is chosen, and shown in the caption. The list
// itself is not opened by the pointer here; the choice is made through value (scene files,
// timelines, code).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace aula {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    EventList<int> onValueChanged{this, "onValueChanged"};

    int value() const { return value_; }
    // Clamps to the options (0 when there are none), shows the choice in the caption, and fires
    // onValueChanged only when the value changes. A scene file lists options before value.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // The chosen option's text; empty when there are no options.
    std::string captionString() const;
    // Shows the chosen option in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& more);
    // No options left; the value goes back to 0 without announcing it.
    void ClearOptions();

    void Awake() override;

private:
    int Clamped(int v) const;
    int value_ = 0;
};

}  // namespace aula
