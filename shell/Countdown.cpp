/*
 * A coroutine that counts in the caller's own variable; counter and label are held by reference
 * across each wait, so both must outlive the sequence.
 */
#include "shell/Countdown.h"

#include "engine/math/Numbers.h"

aula::Sequence CountDown(int& counter, aula::Ref<aula::Text>& text, std::function<void()> atZero) {
    while (counter > 0) {
        counter = counter - 1;
        text->text = aula::FormatCountdown(counter);
        co_await aula::RealSeconds(1);
    }
    if (counter == 0) atZero();
}
