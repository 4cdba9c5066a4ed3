#pragma once
// The video player screen: plays the stored resource's clip, shows volume and progress, and returns
// to scene 0 when the clip ends or the learner closes it.
#include <vector>

#include "engine/ui/UI.h"
#include "engine/video/Video.h"

class InterfazVideo : public aula::Behaviour {
public:
    aula::Ref<aula::VideoPlayer> _video;
    aula::Ref<aula::Slider> _volumen;
    aula::Ref<aula::Scrollbar> _slider;
    std::vector<aula::AssetRef<aula::VideoClip>> _VideoClips;

    void Start() override;
    void Update() override;
    void CloseVideo();
    void RestartVideo();

private:
    // The stored resource's clip, or null (logged once) when the list has no entry for it.
    aula::VideoClip* ClipOfResource();
    bool reportedMissingClip_ = false;
};
