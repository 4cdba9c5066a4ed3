#include "engine/core/Log.h"

#include <algorithm>

namespace aula {

void Log::Write(LogLevel level, std::string text) {
    lines_.push_back({level, std::move(text)});
    if (sink_) sink_(lines_.back());
}

bool Log::Contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

void Trace::Emit(std::string kind, std::string text) {
    events_.push_back({std::move(kind), std::move(text)});
    if (sink_) sink_(events_.back());
}

const std::string* Trace::Last(const std::string& kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind) return &it->text;
    return nullptr;
}

}  // namespace aula
