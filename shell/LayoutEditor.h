#pragma once
// A marker behaviour some screens carry; it does nothing.
#include "engine/core/Object.h"

class LayoutEditor : public aula::Behaviour {};
