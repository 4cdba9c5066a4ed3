#include "shell/NavBar.h"

#include "engine/reflect/Codec.h"

using namespace aula;

// Despite its name, it hides them.
void NavBar::HablitarBotones() {
    for (auto& button : _buttons) button->SetActive(false);
}

AULA_TYPE(NavBar) { type.Field("_buttons", &NavBar::_buttons).Op("HablitarBotones", &NavBar::HablitarBotones); }
