#pragma once
// Game and real time. Both are virtual: the driver advances them frame by frame.
#include <cstdint>

namespace aula {

struct Time {
    double time = 0;              // game time, scaled
    float deltaTime = 0;          // game time of this frame (the fixed step inside fixed hooks)
    double unscaledTime = 0;      // real time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 0.3333333f;  // at most this much game time per frame
    int64_t frameCount = 0;
    bool inFixedStep = false;
    float frameDelta = 0;  // deltaTime outside fixed hooks
};

}  // namespace aula
