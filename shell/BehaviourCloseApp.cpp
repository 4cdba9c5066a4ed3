#include "shell/BehaviourCloseApp.h"

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/UI.h"

using namespace aula;

void BehaviourCloseApp::Start() {
    Button* button = GetComponent<Button>();
    if (!button) {
        engine().log().Warning("BehaviourCloseApp on '" + gameObject().Path() + "': no button on this object");
        return;
    }
    // The button may outlive this behaviour: a later click must not reach a destroyed one.
    Ref<BehaviourCloseApp> self(this);
    button->onClick.AddListener([self] {
        if (BehaviourCloseApp* b = self.Get()) b->CloseApp();
    });
}

void BehaviourCloseApp::CloseApp() { engine().app().Quit(); }

AULA_TYPE(BehaviourCloseApp) { type.Op("CloseApp", &BehaviourCloseApp::CloseApp); }
