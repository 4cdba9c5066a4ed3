#pragma once
// On each city object (tagged "city") of the skate street: where a skater whose contact with it
// ends is put back (`_checkPotin`'s x and z, the skater's own height).
//
// Scene rule: a checkpoint must stand clear of every city object. A skater put back onto one
// would touch it, and the end of that contact would put it back again, for ever. At its start the
// behaviour warns when its checkpoint stands over or under a city object, and when it has none
// (a skater leaving such an object stays where it is).
#include "engine/core/Object.h"

class CheckPoint_skate : public aula::Behaviour {
public:
    aula::Ref<aula::Object> _checkPotin;

    void Start() override;
};
