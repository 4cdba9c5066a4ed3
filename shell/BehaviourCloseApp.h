/*
 * Quits the application when the button on its object is clicked.
 */
#pragma once
// The quit button.
#include "engine/core/Object.h"

class BehaviourCloseApp : public aula::Behaviour {
public:
    void Start() override;
    void CloseApp();
};
