#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

namespace aula {

namespace {
// The first `limit` characters of UTF-8 text (a character never loses some of its bytes).
std::string FirstCharacters(const std::string& text, int limit) {
    if (limit <= 0) return text;
    size_t i = 0;
    for (int n = 0; i < text.size(); ++n) {
        if (n == limit) return text.substr(0, i);
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text;
}
}  // namespace

void InputField::SetText(const std::string& text) {
    std::string next = FirstCharacters(text, characterLimit);
    if (next == text_) return;
    SetTextWithoutNotify(next);
    if (Announces()) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = FirstCharacters(text, characterLimit);
    Show();
}

void InputField::Submit() { onEndEdit.Invoke(text_); }

bool InputField::Type(const std::string& text) {
    if (!IsInteractable()) {
        if (object_)
            engine().log().Info("InputField '" + gameObject().Path() + "' is not interactable; typing does nothing");
        return false;
    }
    SetText(text);
    Submit();
    return true;
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

// The label and placeholder may be read from the scene after the text; they are matched once
// everything is in place.
void InputField::Awake() {
    Selectable::Awake();
    Show();
}

AULA_TYPE(InputField) {
    type.Base<Selectable>()
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Property("text", &InputField::text, &InputField::SetText)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Op("SetText", &InputField::SetText)
        .Op("Submit", &InputField::Submit)
        .Op("Type", &InputField::Type);
}

}  // namespace aula
