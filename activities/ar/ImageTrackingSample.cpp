/*
 * Looks up the tracker and camera under the session, then hooks the four events of one named
 * target's controller so that each writes a log line. Awake does the lookups and the subscription,
 * and after that the handlers run when the controller raises an event. The load and unload
 * handlers also keep a flag per controller, which Loaded reads, and the found handler asks the
 * launcher entry to load its scene. A missing session, target, controller or launcher entry gives
 * a warning, and the rest goes on without it.
 */
#include "activities/ar/ImageTrackingSample.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace ImageTracking_ImageTarget {

namespace {

std::string Booleano(bool b) { return b ? "True" : "False"; }

// A size as the package prints it: both components with one decimal, "(1.0, 2.0)".
std::string Tamaño(Vector2 size) {
    // snprintf stops at the 64 bytes, so a very large size is cut short in the log instead of
    // running past the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(size.x), static_cast<double>(size.y));
    return text;
}

std::string Objetivo(const ImageTarget& target) {
    return "id = " + std::to_string(target.runtimeId) + ", name = " + target.name;
}

}  // namespace

void ImageTrackingSample::Awake() {
    if (Session) {
        imageTracker = Session->GetComponentInChildren<ImageTracker>(true);
        cameraDevice = Session->GetComponentInChildren<CameraDevice>(true);
    } else {
        Escribir("there is no tracking session; its tracker and camera are not looked for");
    }
    // Without the picture's object or its controller there is nothing to watch: one line says so
    // and nothing is subscribed.
    Object* target = Find(kTargetName);
    if (!target) {
        Escribir(std::string("there is no object named \"") + kTargetName + "\"; no target events are watched");
        return;
    }
    controllerTarget = target->GetComponent<ImageTargetController>();
    if (!controllerTarget) {
        Escribir(std::string("\"") + kTargetName + "\" has no image-target controller; no target events are watched");
        return;
    }
    // The entry starts as false: the target counts as not loaded until a load event with status
    // true arrives.
    imageTargetControllers[controllerTarget.Get()] = false;
    AddTargetControllerEvents(controllerTarget.Get());
}

void ImageTrackingSample::AddTargetControllerEvents(ImageTargetController* controller) {
    if (!controller) return;
    // The handlers go with this behaviour: once it is gone they do nothing.
    Ref<ImageTrackingSample> self(this);
    // The controller is held through a Ref as well and tested at each call, so no handler touches
    // one that is gone.
    Ref<ImageTargetController> source(controller);
    controller->targetFound.AddListener([self, source] {
        if (self && source) self->OnTargetFound(*source);
    });
    controller->targetLost.AddListener([self, source] {
        if (self && source) self->OnTargetLost(*source);
    });
    controller->targetLoad.AddListener([self, source](bool status) {
        if (self && source) self->OnTargetLoad(*source, status);
    });
    controller->targetUnload.AddListener([self, source](bool status) {
        if (self && source) self->OnTargetUnload(*source, status);
    });
}

// Without a launcher entry no resource opens; the found line is still written.
void ImageTrackingSample::OnTargetFound(ImageTargetController& controller) {
    // The scene changes in a later frame and not inside this call, so the log line below still has
    // its controller to read.
    if (_SceneManagerVZ) _SceneManagerVZ->LoadScene();
    else Escribir("there is no launcher entry; the found target opens no resource");
    engine().log().Info("Found target {" + Objetivo(controller.target()) + "}");
}

void ImageTrackingSample::OnTargetLost(ImageTargetController& controller) {
    engine().log().Info("Lost target {" + Objetivo(controller.target()) + "}");
}

void ImageTrackingSample::OnTargetLoad(ImageTargetController& controller, bool status) {
    // A failed load leaves the flag as it was, so a target that was already loaded still counts as
    // loaded.
    if (status) imageTargetControllers[&controller] = true;
    std::string tracker = controller.tracker ? controller.tracker->gameObject().name : "(no tracker)";
    engine().log().Info("Load target {" + Objetivo(controller.target()) + ", size = " + Tamaño(controller.size) +
                        "} into " + tracker + " => " + Booleano(status));
}

void ImageTrackingSample::OnTargetUnload(ImageTargetController& controller, bool status) {
    // Only an unload that succeeded clears the flag; after a failed one the target is still
    // loaded.
    if (status) imageTargetControllers[&controller] = false;
    engine().log().Info("Unload target {" + Objetivo(controller.target()) + "} => " + Booleano(status));
}

bool ImageTrackingSample::Loaded(const ImageTargetController* controller) const {
    // find adds no entry, unlike operator[], so asking about an unknown or null controller reads
    // false and leaves the map alone.
    auto found = imageTargetControllers.find(controller);
    return found != imageTargetControllers.end() && found->second;
}

void ImageTrackingSample::Escribir(const std::string& what) {
    engine().log().Warning("ImageTrackingSample on '" + gameObject().Path() + "': " + what);
}

}  // namespace ImageTracking_ImageTarget

// Scene files name it by its class name.
using ImageTracking_ImageTarget::ImageTrackingSample;
// Only the two references set from outside are registered; the target, tracker and camera are
// looked up by Awake.
AULA_TYPE_NAMED("ImageTrackingSample", ImageTrackingSample) {
    type.Field("Session", &ImageTrackingSample::Session).Field("_SceneManagerVZ", &ImageTrackingSample::_SceneManagerVZ);
}
