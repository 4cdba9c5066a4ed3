#pragma once
// A one-line text entry. Its text is shown through textComponent; the placeholder is shown
// while the text is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace aula {

class InputField : public Selectable {
public:
    int characterLimit = 0;  // the most characters (not bytes) the text keeps; 0: no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    EventList<std::string> onValueChanged{this, "onValueChanged"};
    EventList<std::string> onEndEdit{this, "onEndEdit"};

    const std::string& text() const { return text_; }
    // Cuts the text to characterLimit, shows it, and fires onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // Ends the edit: fires onEndEdit with the text.
    void Submit();
    // What the learner's typing does: sets the text and submits it, when the field is
    // interactable. Otherwise nothing happens and one log line says why; false then.
    [[nodiscard]] bool Type(const std::string& text);

    void Awake() override;

private:
    void Show();
    std::string text_;
};

}  // namespace aula
