#pragma once
// Stand-ins for an augmented-reality image-tracking package. The package owns the camera and the
// recognition; a scene gets from it a root object carrying an `ImageTracker` and a `CameraDevice`
// (on it or its children), and an `ImageTargetController` on the object of each printed picture.
// The controller raises four events that behaviours subscribe to (runtime listeners or scene-set
// calls): target found, target lost, target load (success flag) and target unload (success
// flag). The load and unload events concern the controller's own target. Here nothing is
// recognised: a timeline raises them (`event PATH found`, `lost`, `load true`, `unload false`).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace aula {

// The package's image tracker; reported by its object's name.
class ImageTracker : public Behaviour {};

// The package's video camera device.
class CameraDevice : public Behaviour {};

// A tracked picture: its runtime id and name.
struct ImageTarget {
    int runtimeId = 0;
    std::string name;
};

class ImageTargetController : public Behaviour {
public:
    int targetId = 0;            // the target's runtime id
    std::string targetName;      // the target's name
    Vector2 size{1, 1};          // width and height of the printed picture
    Ref<ImageTracker> tracker;   // the tracker that loads the target

    EventList<> targetFound;
    EventList<> targetLost;
    EventList<bool> targetLoad;    // the success flag
    EventList<bool> targetUnload;  // the success flag

    ImageTarget target() const { return {targetId, targetName}; }

    // What the package reports, in the order it reports it.
    void RaiseFound() { targetFound.Invoke(); }
    void RaiseLost() { targetLost.Invoke(); }
    void RaiseLoad(bool success) { targetLoad.Invoke(success); }
    void RaiseUnload(bool success) { targetUnload.Invoke(success); }
};

}  // namespace aula
