/*
 * Keeps the chosen index within the options and the caption in step with it. SetValue clamps,
 * stores through the silent setter and then announces a real change; Awake repeats the silent
 * part.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/reflect/Codec.h"

namespace aula {

int Dropdown::Clamped(int v) const {
    if (options.empty()) return 0;
    // With three options 5 becomes 2 and -1 becomes 0. The empty list has to return earlier, since
    // an upper bound of -1 would break std::clamp's precondition.
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    int next = Clamped(v);
    if (next == value_) {
        RefreshShownValue();
        return;
    }
    SetValueWithoutNotify(next);
    if (Announces()) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamped(v);
    RefreshShownValue();
}

std::string Dropdown::captionString() const {
    // The options are public and may have shrunk since value_ was stored, so the index is clamped
    // again before use.
    int v = Clamped(value_);
    return options.empty() ? std::string() : options[static_cast<size_t>(v)];
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) caption->text = captionString();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// The caption may be read from the scene after the value; it is matched once everything is in place.
void Dropdown::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(value_);
}

AULA_TYPE(Dropdown) {
    type.Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Property("value", &Dropdown::value, &Dropdown::SetValue)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Op("SetValue", &Dropdown::SetValue);
}

}  // namespace aula
