#pragma once
// A reading zone's activator (tagged "Activador", a trigger box). Entered (`isActivated`, set by
// the motorcycle), it shows the paragraph's display (the first child of `_parrafo`), opens the
// paragraph and hides itself, in its next frame; every frame its box collider follows
// `isEnable`. Without a paragraph it says so once and opens nothing; a paragraph without a
// display is opened all the same, with one line saying so.
#include "activities/choice/Parrafo.h"
#include "engine/core/Object.h"

class Activador : public aula::Behaviour {
public:
    aula::Ref<aula::Object> _parrafo;
    aula::Ref<aula::Object> self;
    bool isActivated = false;
    bool isEnable = true;

    void Update() override;
    // The paragraph of the zone, or null (said once).
    Parrafo* ParrafoDeZona();

private:
    void Avisar(const std::string& what);
    bool avisado_ = false;
};
