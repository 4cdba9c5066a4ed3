#pragma once
// Switches between several cameras: CambioCamara (bound to a button or an animation event) and the
// F key step CamaraActiva to the next camera, back to 0 after the last, and show only that one.
#include <vector>

#include "engine/core/Object.h"

class ControL_Cam : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> cameras;
    int CamaraActiva = 0;
    int x = 0;  // not read

    void Update() override;
    void CambioCamara();
};
