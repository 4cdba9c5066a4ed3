#pragma once
// The image-target screen: the screen's one printed picture ("ImageTarget_NUVA") is watched
// through the tracking package's controller. Its four events are logged; when the picture is
// found, the launcher entry opens its resource.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/packages/ImageTarget.h"
#include "shell/SceneManagerVZ.h"

namespace ImageTracking_ImageTarget {

class ImageTrackingSample : public aula::Behaviour {
public:
    aula::Ref<aula::Object> Session;
    aula::Ref<SceneManagerVZ> _SceneManagerVZ;

    void Awake() override;

    // The loaded flag of each controller, kept by the load and unload events.
    bool Loaded(const aula::ImageTargetController* controller) const;

    static constexpr const char* kTargetName = "ImageTarget_NUVA";

private:
    std::map<const aula::ImageTargetController*, bool> imageTargetControllers;
    aula::Ref<aula::ImageTargetController> controllerTarget;
    aula::Ref<aula::ImageTracker> imageTracker;
    aula::Ref<aula::CameraDevice> cameraDevice;

    void AddTargetControllerEvents(aula::ImageTargetController* controller);
    void OnTargetFound(aula::ImageTargetController& controller);
    void OnTargetLost(aula::ImageTargetController& controller);
    void OnTargetLoad(aula::ImageTargetController& controller, bool status);
    void OnTargetUnload(aula::ImageTargetController& controller, bool status);
    void Escribir(const std::string& what);
};

}  // namespace ImageTracking_ImageTarget
