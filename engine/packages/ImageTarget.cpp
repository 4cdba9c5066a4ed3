/*
 * Registers the image-tracking components so that scene text can create them and fill the
 * controller's fields, and so that its events can be raised by operation name.
 */
#include "engine/packages/ImageTarget.h"

#include "engine/reflect/Codec.h"

namespace aula {

// It has no fields of its own; a controller's tracker field refers to it.
AULA_TYPE(ImageTracker) {}

AULA_TYPE(CameraDevice) {}

// The load and unload operations take the success flag as their argument, found and lost take
// none.
AULA_TYPE(ImageTargetController) {
    type.Field("targetId", &ImageTargetController::targetId)
        .Field("targetName", &ImageTargetController::targetName)
        .Field("size", &ImageTargetController::size)
        .Field("tracker", &ImageTargetController::tracker)
        .Field("targetFound", &ImageTargetController::targetFound)
        .Field("targetLost", &ImageTargetController::targetLost)
        .Field("targetLoad", &ImageTargetController::targetLoad)
        .Field("targetUnload", &ImageTargetController::targetUnload)
        // The names a timeline's `event` command raises them by.
        .Op("found", &ImageTargetController::RaiseFound)
        .Op("lost", &ImageTargetController::RaiseLost)
        .Op("load", &ImageTargetController::RaiseLoad)
        .Op("unload", &ImageTargetController::RaiseUnload);
}

}  // namespace aula
