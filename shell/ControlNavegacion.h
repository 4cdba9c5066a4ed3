#pragma once
// The ordered screen list of an activity scene. The shown screen is the first active one.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "shell/ControlAudio.h"

class ControlNavegacion : public aula::Behaviour {
public:
    aula::Ref<ControlAudio> _controlAudio;
    std::vector<aula::Ref<aula::Object>> _ListaLayouts;

    void GoToLayout(int index);
    int LayoutActual() const;
    aula::Object* GetLayoutActual() const;
    std::optional<int> GetIndexLayout(aula::Object* g) const;
    std::optional<int> GetLayout(aula::Object* elem) const;
    void Forward();
    void Backward();

private:
    int Count() const { return static_cast<int>(_ListaLayouts.size()); }
};
