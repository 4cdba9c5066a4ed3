/*
 * Shows one alternative by switching objects on and off by name; the index form resolves an object
 * and passes it to SetElement.
 */
#include "shell/NavegationActivity.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

// Every element named like g is shown, all others hidden.
void NavegationActivity::SetElement(Object* g) {
    if (!g) {
        engine().log().Warning("NavegationActivity.SetElement: no element given; nothing changes");
        return;
    }
    for (auto& elemento : _elementos) elemento->SetActive(elemento->name == g->name);
}

void NavegationActivity::GetElementByIndex(int i) {
    if (i >= 0 && i < static_cast<int>(_elementos.size())) SetElement(_elementos[static_cast<size_t>(i)].Get());
    // Runs even when i is out of range, so such a call still hides these; an object in both lists
    // ends hidden.
    for (auto& o : _gameObjects) o->SetActive(false);
}

AULA_TYPE(NavegationActivity) {
    type.Field("_elementos", &NavegationActivity::_elementos)
        .Field("_gameObjects", &NavegationActivity::_gameObjects)
        .Op("SetElement", &NavegationActivity::SetElement)
        .Op("GetElementByIndex", &NavegationActivity::GetElementByIndex);
}
