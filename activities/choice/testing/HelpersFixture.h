#pragma once
// The shell of a small activity scene for the question and number helpers: a canvas with a cue
// player and a navigator over `count` screens S0, S1, ... (S0 shown).
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class HelpersFixture : public ShellFixture {
protected:
    ControlNavegacion* nav = nullptr;
    ControlAudio* audio = nullptr;
    Object* canvas = nullptr;
    std::vector<Object*> screens;

    void BuildShell(int count) {
        screens.clear();
        canvas = Make("Canvas");
        audio = CueAudio(canvas);
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        for (int k = 0; k < count; ++k) {
            screens.push_back(Make("S" + std::to_string(k), canvas));
            screens.back()->SetActive(k == 0);
            nav->_ListaLayouts.push_back(screens.back());
        }
    }
    Text* Label(const std::string& name, Object* parent) { return Make(name, parent)->AddComponent<Text>(); }
    int Shown() const { return nav->LayoutActual(); }
};

}  // namespace aula::testing
