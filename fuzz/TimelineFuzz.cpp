// Timelines: every input parses or is rejected with the usual error, naming a line of the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "player/Timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    aula::TimelineError error;
    auto timeline = aula::ParseTimeline(text, "fuzz.timeline", error);
    if (!timeline && (error.file != "fuzz.timeline" || error.line < 1 || error.line > lines || error.message.empty()))
        __builtin_trap();
    if (timeline)
        for (const aula::Command& c : timeline->commands)
            if (c.line < 1 || c.line > lines) __builtin_trap();
    return 0;
}
