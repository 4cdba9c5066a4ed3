#pragma once
// Mirrors another label's text in the label on its own object, every frame.
#include "engine/ui/Text.h"

class Intentos : public aula::Behaviour {
public:
    aula::Ref<aula::Text> _IntentosText;

    void Update() override;

private:
    bool reportedNoLabel_ = false;
};
