#pragma once
// The tick of the shell's countdowns. Each tick, while the count is above zero, takes one off,
// shows the new count on the label in the "mm : ss" form and waits one second of real time; at
// exactly zero the end action runs once; a negative count ends without doing anything. The
// sequence belongs to the behaviour that starts it, so hiding that behaviour's object stops it.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

aula::Sequence CountDown(int& counter, aula::Ref<aula::Text>& text, std::function<void()> atZero);
