#pragma once
// The timed information pop-up button under the name some scenes were built with.
#include "shell/ButtonInformacion.h"

class ButtonInformacion1 : public ButtonInformacion {};
