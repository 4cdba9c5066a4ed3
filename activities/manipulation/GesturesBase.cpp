/*
 * Writes status words and finds the main camera for the gestures; a missing label and a missing
 * camera have separate one-time warnings, so one does not silence the other.
 */
#include "activities/manipulation/GesturesBase.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace aula;

void GesturesBase::Status(const char* word) {
    if (textBox) textBox->text = word;
    else noLabel_.Write(engine().log(), TypeName() + " on '" + gameObject().Path() + "': no textBox for its status words");
}

Camera* GesturesBase::MainCamera() {
    Camera* camera = Camera::main(scene());
    if (!camera) noCamera_.Write(engine().log(), TypeName() + " on '" + gameObject().Path() + "': no main camera to drag by");
    return camera;
}
