/*
 * Writes log lines and trace events: each call updates the totals, then pushes the item, which
 * reaches the sink before old ones are dropped. The totals live apart from the kept items, so they
 * survive trimming.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace aula {

void Log::Write(LogLevel level, std::string text) {
    ++counts_[static_cast<size_t>(level)];
    lines_.Push({level, std::move(text)}, [&](const LogLine& line) {
        if (sink_) sink_(line);
    });
}

bool Log::Contains(const std::string& text) const {
    return std::any_of(Lines().begin(), Lines().end(), [&](const LogLine& l) { return l.text == text; });
}

void Trace::Emit(std::string kind, std::string text) {
    auto it = kinds_.find(kind);
    if (it == kinds_.end()) it = kinds_.emplace(kind, Kind{}).first;
    ++it->second.count;
    // The text is copied here because the push below moves it away; Last answers from this copy
    // after the event is dropped.
    it->second.last = text;
    events_.Push({std::move(kind), std::move(text)}, [&](const TraceEvent& e) {
        if (sink_) sink_(e);
    });
}

const std::string* Trace::Last(const std::string& kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second.last;
}

size_t Trace::Count(const std::string& kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? 0 : it->second.count;
}

}  // namespace aula
